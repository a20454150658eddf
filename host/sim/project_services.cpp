/*
 * Keeps the tables behind the AEGP project suites: installed effect types found by key, live
 * effect, stream and keyframe-batch references keyed by their handles, item handles, and the logs
 * tests read. Every method except applyStandIn holds the one mutex for its whole body. An open
 * batch lives in batches_, and its record is reached through batchRecordOf_. The record stays in
 * batchRecords_ after endBatch.
 */
#include "sim/project_services.h"

#include "sim/internal/handle_map.h"

namespace Sim {

namespace {

constexpr AEGP_InstalledEffectKey kFirstKey = 201;

}  // namespace

ProjectServices::ProjectServices() = default;
ProjectServices::~ProjectServices() = default;

AEGP_InstalledEffectKey ProjectServices::install(EffectType& type) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Entries are only appended and never erased, so key minus kFirstKey is the entry's index: the
    // third install gets 203 at index 2.
    const auto key = kFirstKey + static_cast<AEGP_InstalledEffectKey>(installed_.size());
    installed_.push_back(std::make_unique<InstalledEffect>(InstalledEffect{key, &type, false, {}}));
    return key;
}

void ProjectServices::uninstall(const EffectType& type) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : installed_) {
        // Resetting instead of erasing keeps later keys at their indices. The slot stays null, so
        // its key is never reused and installed() gives null for it.
        if (entry && entry->type == &type) entry.reset();
    }
}

AEGP_InstalledEffectKey ProjectServices::installStandIn(const std::string& matchName, std::vector<Param> params,
                                                        const std::string& name) {
    auto type = std::make_unique<EffectType>();
    type->matchName = matchName;
    type->name = name.empty() ? matchName : name;
    // install locks and unlocks on its own, so it runs before this lock; locking a std::mutex
    // twice on one thread is undefined.
    const AEGP_InstalledEffectKey key = install(*type);
    std::lock_guard<std::mutex> lock(mutex_);
    // Marks the entry install just added and keeps the parameters that applyStandIn copies.
    installed_.back()->standIn = true;
    installed_.back()->standInParams = std::move(params);
    standInTypes_.push_back(std::move(type));
    return key;
}

const InstalledEffect* ProjectServices::installed(AEGP_InstalledEffectKey key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Signed arithmetic makes keys below 201, key 0 included, give a negative index and null
    // instead of wrapping.
    const long index = static_cast<long>(key) - kFirstKey;
    if (index < 0 || index >= static_cast<long>(installed_.size())) return nullptr;
    return installed_[static_cast<std::size_t>(index)].get();  // null once uninstalled
}

AEGP_InstalledEffectKey ProjectServices::keyOf(const EffectType* type) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : installed_) {
        if (entry && entry->type == type) return entry->key;
    }
    return 0;
}

std::vector<AEGP_InstalledEffectKey> ProjectServices::installedKeys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AEGP_InstalledEffectKey> keys;
    for (const auto& entry : installed_) {
        if (entry) keys.push_back(entry->key);
    }
    return keys;
}

EffectInstance& ProjectServices::applyStandIn(Layer& layer, const InstalledEffect& installed) {
    auto instance = std::make_unique<EffectInstance>(installed.type);
    // Appends the stored parameters after any the new instance already holds; no entry point of
    // the type runs.
    for (const Param& param : installed.standInParams) instance->params().push_back(param);
    layer.effects().push_back(std::move(instance));
    // The instance was moved into the layer's list, so the reference comes from that list's last
    // element, which the layer now owns.
    return *layer.effects().back();
}

AEGP_EffectRefH ProjectServices::newEffectRef(EffectRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    return adopt<AEGP_EffectRefH>(effectRefs_, std::make_unique<EffectRef>(ref));
}

EffectRef* ProjectServices::effectRef(AEGP_EffectRefH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    return lookup(effectRefs_, h);
}

bool ProjectServices::disposeEffectRef(AEGP_EffectRefH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The handle value is the map key, so disposing twice or disposing an unknown handle erases
    // nothing and returns false.
    return effectRefs_.erase(reinterpret_cast<const void*>(h)) != 0;
}

AEGP_StreamRefH ProjectServices::newStreamRef(StreamRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    return adopt<AEGP_StreamRefH>(streamRefs_, std::make_unique<StreamRef>(ref));
}

StreamRef* ProjectServices::streamRef(AEGP_StreamRefH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    return lookup(streamRefs_, h);
}

bool ProjectServices::disposeStreamRef(AEGP_StreamRefH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    return streamRefs_.erase(reinterpret_cast<const void*>(h)) != 0;
}

AEGP_AddKeyframesInfoH ProjectServices::newBatch(const StreamRef& stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto h = adopt<AEGP_AddKeyframesInfoH>(batches_, std::make_unique<KeyframeBatch>(KeyframeBatch{stream, {}}));
    // Each batch gets a zeroed record at the end of batchRecords_, and the handle maps to its
    // index so counts can be updated while the batch is open.
    batchRecordOf_[reinterpret_cast<const void*>(h)] = batchRecords_.size();
    batchRecords_.push_back({});
    return h;
}

KeyframeBatch* ProjectServices::batch(AEGP_AddKeyframesInfoH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    return lookup(batches_, h);
}

BatchRecord* ProjectServices::batchRecord(AEGP_AddKeyframesInfoH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = batchRecordOf_.find(reinterpret_cast<const void*>(h));
    // Only open batches are found: endBatch drops the mapping, so the handle gives null afterwards
    // even though its record remains.
    return found == batchRecordOf_.end() ? nullptr : &batchRecords_[found->second];
}

void ProjectServices::endBatch(AEGP_AddKeyframesInfoH h, bool committed) {
    std::lock_guard<std::mutex> lock(mutex_);
    const void* key = reinterpret_cast<const void*>(h);
    auto record = batchRecordOf_.find(key);
    if (record != batchRecordOf_.end()) {
        // The record is marked before the mapping goes, so batches() still shows how the batch
        // closed. An unknown handle changes no record.
        batchRecords_[record->second].ended = true;
        batchRecords_[record->second].committed = committed;
        batchRecordOf_.erase(record);
    }
    batches_.erase(key);
}

void ProjectServices::valueFetched() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++liveValues_;
}

bool ProjectServices::valueDisposed() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The count never drops below zero: an extra dispose returns false and leaves it at 0.
    if (liveValues_ == 0) return false;
    --liveValues_;
    return true;
}

AEGP_ItemH ProjectServices::itemOf(const Composition& comp) {
    std::lock_guard<std::mutex> lock(mutex_);
    // operator[] adds an empty slot on first use, so each composition gets one Item. Every later
    // call returns the same handle, which is that Item's address.
    auto& item = compItems_[&comp];
    if (!item) item = std::make_unique<Item>(Item{&comp, nullptr});
    return reinterpret_cast<AEGP_ItemH>(item.get());
}

AEGP_ItemH ProjectServices::itemOf(const Layer& layer) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& item = layerItems_[&layer];
    if (!item) item = std::make_unique<Item>(Item{nullptr, &layer});
    return reinterpret_cast<AEGP_ItemH>(item.get());
}

bool ProjectServices::itemSize(AEGP_ItemH h, A_long* width, A_long* height) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The handle is only compared with stored Item addresses and never dereferenced, so an unknown
    // handle falls through to false.
    const auto* wanted = reinterpret_cast<const Item*>(h);
    for (const auto& entry : compItems_) {
        if (entry.second.get() == wanted) {
            *width = entry.first->width;
            *height = entry.first->height;
            return true;
        }
    }
    for (const auto& entry : layerItems_) {
        if (entry.second.get() == wanted) {
            *width = entry.first->width();
            *height = entry.first->height();
            return true;
        }
    }
    return false;
}

void ProjectServices::logRead(const StreamRead& read) {
    std::lock_guard<std::mutex> lock(mutex_);
    reads_.push_back(read);
}

std::vector<StreamRead> ProjectServices::streamReads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {reads_.begin(), reads_.end()};
}

std::vector<BatchRecord> ProjectServices::batches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return batchRecords_;
}

void ProjectServices::clearLogs() {
    std::lock_guard<std::mutex> lock(mutex_);
    reads_.clear();
    batchRecords_.clear();
    // Batches still open stay usable after a clear. Each gets a fresh zeroed record and mapping,
    // so batchRecord keeps finding them.
    batchRecordOf_.clear();
    for (const auto& open : batches_) {
        batchRecordOf_[open.first] = batchRecords_.size();
        batchRecords_.push_back({});
    }
}

std::vector<std::string> ProjectServices::leaks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> found;
    // Each kind of leftover gives one line with its count. For example, three undisposed stream
    // references give "3 stream references not disposed".
    if (!effectRefs_.empty()) found.push_back(std::to_string(effectRefs_.size()) + " effect references not disposed");
    if (!streamRefs_.empty()) found.push_back(std::to_string(streamRefs_.size()) + " stream references not disposed");
    if (!batches_.empty()) found.push_back(std::to_string(batches_.size()) + " keyframe batches not ended");
    if (liveValues_ != 0) found.push_back(std::to_string(liveValues_) + " stream values not disposed");
    return found;
}

}  // namespace Sim
