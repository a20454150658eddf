// The DRAWBOT side of the host: one drawing reference with its supplier and
// surface, and the objects (pens, brushes, fonts, paths) plug-ins make through the
// supplier. Every suite call is appended to Records::drawbot; objects are counted
// so a test can check that every one was released.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "drawbot_suites.h"

namespace Sim {

enum class DrawbotKind { Pen, Brush, Font, Path };

struct DrawbotObject {
    DrawbotKind kind;
    int id;        // 1, 2, ... in order of creation; recorded as the object's number
    int refCount;  // 1 at creation
};

class DrawbotRecorder {
public:
    DrawbotRecorder();

    DRAWBOT_DrawRef drawRef() const;
    DRAWBOT_SupplierRef supplierRef() const;
    DRAWBOT_SurfaceRef surfaceRef() const;

    DRAWBOT_ObjectRef create(DrawbotKind kind);
    // Null when the reference is not a live object of this recorder.
    DrawbotObject* find(DRAWBOT_ObjectRef ref);
    // Retain / release; false for an unknown reference. Release at zero frees it.
    bool retain(DRAWBOT_ObjectRef ref);
    bool release(DRAWBOT_ObjectRef ref);
    std::size_t liveObjects() const;

    // The surface's anti-alias policy and state-stack depth.
    DRAWBOT_AntiAliasPolicy antiAlias = kDRAWBOT_AntiAliasPolicy_None;
    int stateDepth = 0;
    float defaultFontSize = 12.0f;
    bool supportsText = true;

private:
    mutable std::mutex mutex_;
    std::map<DRAWBOT_ObjectRef, std::unique_ptr<DrawbotObject>> objects_;
    int nextId_ = 1;
    char anchors_[3] = {};  // addresses that stand for the draw, supplier and surface references
};

}  // namespace Sim
