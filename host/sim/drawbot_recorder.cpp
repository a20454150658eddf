/*
 * Keeps the DRAWBOT objects that plug-ins create, keyed by their own address, which doubles as the
 * opaque reference. Each object carries a reference count and an id handed out in order. The draw,
 * supplier and surface references are the addresses of three bytes inside the recorder, so they
 * are distinct and stable while it lives. Every operation on the object map takes the mutex.
 */
#include "sim/drawbot_recorder.h"

namespace Sim {

DrawbotRecorder::DrawbotRecorder() = default;

DRAWBOT_DrawRef DrawbotRecorder::drawRef() const {
    return reinterpret_cast<DRAWBOT_DrawRef>(const_cast<char*>(&anchors_[0]));
}
DRAWBOT_SupplierRef DrawbotRecorder::supplierRef() const {
    return reinterpret_cast<DRAWBOT_SupplierRef>(const_cast<char*>(&anchors_[1]));
}
DRAWBOT_SurfaceRef DrawbotRecorder::surfaceRef() const {
    return reinterpret_cast<DRAWBOT_SurfaceRef>(const_cast<char*>(&anchors_[2]));
}

DRAWBOT_ObjectRef DrawbotRecorder::create(DrawbotKind kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The id comes from nextId_ under the lock, so ids stay unique across threads; the count
    // starts at 1.
    auto object = std::make_unique<DrawbotObject>(DrawbotObject{kind, nextId_++, 1});
    auto ref = reinterpret_cast<DRAWBOT_ObjectRef>(object.get());
    objects_.emplace(ref, std::move(object));
    return ref;
}

DrawbotObject* DrawbotRecorder::find(DRAWBOT_ObjectRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(ref);
    return it == objects_.end() ? nullptr : it->second.get();
}

bool DrawbotRecorder::retain(DRAWBOT_ObjectRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(ref);
    if (it == objects_.end()) return false;
    ++it->second->refCount;
    return true;
}

bool DrawbotRecorder::release(DRAWBOT_ObjectRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(ref);
    if (it == objects_.end()) return false;
    // Erasing destroys the object, so afterwards find, retain and release all treat the reference
    // as unknown.
    if (--it->second->refCount == 0) objects_.erase(it);
    return true;
}

std::size_t DrawbotRecorder::liveObjects() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return objects_.size();
}

}  // namespace Sim
