// The thread count of a benchmark that uses the whole machine.
#pragma once

#include <algorithm>
#include <thread>

namespace BenchThreads {

inline const int kAllThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

}  // namespace BenchThreads
