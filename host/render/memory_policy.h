// How orvane-render treats the memory it frees. A frame allocates and frees worlds and sample buffers of tens of
// megabytes; handed back to the system, they come back as fresh pages that fault one by one on first touch, which
// can cost more than the pixel work itself. Keeping freed memory in the process lets the next world, and the next
// frame, reuse pages already mapped. The memory held is the largest frame's peak.
#pragma once

namespace Render {

// Call once at start-up, before any thread is started. Changes nothing where the C library has no such control.
void keepFreedMemory();

}  // namespace Render
