// What the AEGP project suites (effects, layers, streams, keyframes) serve: the
// installed effect types with their keys, the live references the plug-in holds
// (effects, streams, keyframe batches, fetched values), and the logs tests read.
//
// Installed keys start at 201, so a key is never mistaken for an index. A stand-in
// effect type is installed from a match name and a parameter list alone: applying
// it adds those parameters without calling any entry point.
//
// Stream references name an effect parameter, an effect's stream group, a layer's
// effect group, a layer property or a layer's stream group. A reference whose effect
// has left its layer answers A_Err_PARAMETER.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host_api.h"
#include "sim/effect.h"
#include "sim/project.h"

namespace Sim {

struct InstalledEffect {
    AEGP_InstalledEffectKey key;
    EffectType* type;
    bool standIn;
    std::vector<Param> standInParams;  // after the input layer
};

struct EffectRef {
    Layer* layer;  // null for the bare effect of a command scope without a layer
    EffectInstance* effect;
};

enum class StreamKind { EffectParam, EffectGroup, LayerEffects, LayerProperty, LayerGroup, MaskOutline };

struct StreamRef {
    StreamKind kind;
    Layer* layer;
    EffectInstance* effect;  // EffectParam, EffectGroup
    A_long index;            // parameter index, AEGP_LayerStream or (MaskOutline) the mask identifier
};

struct KeyframeBatch {
    struct Key {
        double time;  // layer seconds
        std::optional<std::vector<double>> value;
    };
    StreamRef stream;
    std::vector<Key> keys;
};

// One AEGP_GetNewStreamValue call.
struct StreamRead {
    const void* owner;  // the EffectInstance of a parameter, the Layer of a property
    A_long index;       // parameter index or AEGP_LayerStream
    A_Time time;        // as passed
    AEGP_LTimeMode timeMode;
    bool preExpression;
    A_Err result;
};

// One keyframe batch from start to end.
struct BatchRecord {
    int added = 0;      // AEGP_AddKeyframes calls that succeeded
    int valuesSet = 0;  // AEGP_SetAddKeyframe calls that succeeded
    bool ended = false;
    bool committed = false;
};

class ProjectServices {
public:
    ProjectServices();
    ~ProjectServices();
    ProjectServices(const ProjectServices&) = delete;
    ProjectServices& operator=(const ProjectServices&) = delete;

    // Installs a type the caller owns (it must stay installed no longer than it lives); its key.
    AEGP_InstalledEffectKey install(EffectType& type);
    // Takes a type out of the installed list; its key stays taken, and looks up nothing.
    void uninstall(const EffectType& type);
    // Installs a stand-in type owned by the host; its key.
    AEGP_InstalledEffectKey installStandIn(const std::string& matchName, std::vector<Param> params,
                                           const std::string& name = {});
    // Null for key 0 or an unknown key.
    const InstalledEffect* installed(AEGP_InstalledEffectKey key) const;
    // 0 when the type is not installed.
    AEGP_InstalledEffectKey keyOf(const EffectType* type) const;
    std::vector<AEGP_InstalledEffectKey> installedKeys() const;
    // A new instance of a stand-in type at the bottom of the layer's stack.
    EffectInstance& applyStandIn(Layer& layer, const InstalledEffect& installed);

    // Live references. Lookups give null for a handle that is not live.
    AEGP_EffectRefH newEffectRef(EffectRef ref);
    EffectRef* effectRef(AEGP_EffectRefH h);
    bool disposeEffectRef(AEGP_EffectRefH h);
    AEGP_StreamRefH newStreamRef(StreamRef ref);
    StreamRef* streamRef(AEGP_StreamRefH h);
    bool disposeStreamRef(AEGP_StreamRefH h);
    AEGP_AddKeyframesInfoH newBatch(const StreamRef& stream);
    KeyframeBatch* batch(AEGP_AddKeyframesInfoH h);
    BatchRecord* batchRecord(AEGP_AddKeyframesInfoH h);
    void endBatch(AEGP_AddKeyframesInfoH h, bool committed);
    // Stream values handed out and not yet disposed.
    void valueFetched();
    bool valueDisposed();

    // The item handles of a composition and of a layer's source.
    AEGP_ItemH itemOf(const Composition& comp);
    AEGP_ItemH itemOf(const Layer& layer);
    // Width and height of an item; false for an unknown handle.
    bool itemSize(AEGP_ItemH item, A_long* width, A_long* height) const;

    void logRead(const StreamRead& read);
    std::vector<StreamRead> streamReads() const;
    std::vector<BatchRecord> batches() const;
    void clearLogs();

    // One line per live reference, open batch or undisposed value.
    std::vector<std::string> leaks() const;

private:
    struct Item {
        const Composition* comp;
        const Layer* layer;
    };
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<InstalledEffect>> installed_;
    std::vector<std::unique_ptr<EffectType>> standInTypes_;
    std::map<const void*, std::unique_ptr<EffectRef>> effectRefs_;
    std::map<const void*, std::unique_ptr<StreamRef>> streamRefs_;
    std::map<const void*, std::unique_ptr<KeyframeBatch>> batches_;
    std::map<const void*, std::size_t> batchRecordOf_;
    std::map<const Composition*, std::unique_ptr<Item>> compItems_;
    std::map<const Layer*, std::unique_ptr<Item>> layerItems_;
    // A deque: a bake reads millions of values, and a vector's growth moved them all within one host call.
    std::deque<StreamRead> reads_;
    std::vector<BatchRecord> batchRecords_;
    int liveValues_ = 0;
};

}  // namespace Sim
