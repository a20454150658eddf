/*
 * Runs an effect's arbitrary-data callbacks on behalf of the host and keeps the handles they
 * return as parameter values. ArbitraryData binds one parameter of one effect on one layer; each
 * of its methods fills a PF_ArbParamsExtra, and send delivers it as one arbitrary callback command
 * inside a CommandScope. adoptArbitraryDefaults and dropArbitraryDefaults handle defaults after
 * parameter setup. saveProject and loadProject flatten and unflatten every arbitrary parameter of
 * a project in a fixed traversal order, and the two stream functions copy raw bytes without
 * calling the effect. Value handles are marked host-owned when the host takes them.
 */
#include "sim/arbitrary_data.h"

#include <cstring>

#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/project.h"

namespace Sim {

namespace {

bool isArbitrary(const Param& param) { return param.def.param_type == PF_Param_ARBITRARY_DATA; }

// A host handle holding size bytes copied from source.
PF_Handle handleWithBytes(Host& host, const void* source, std::size_t size) {
    PF_Handle h = host.handles().newHandle(size, host.settings().maxAllocation);
    // A failed allocation returns nullptr before anything is locked; a size of 0 skips the copy.
    if (!h) return nullptr;
    void* bytes = host.handles().lock(h);
    if (size) std::memcpy(bytes, source, size);
    host.handles().unlock(h);
    return h;
}

}  // namespace

ArbitraryData::ArbitraryData(Host& host, Layer& layer, EffectInstance& effect, PF_ParamIndex index)
    : host_(host), layer_(layer), effect_(effect), index_(index) {}

// The callback id is read from the parameter on every send. The command scope supplies the effect,
// the layer and the composition's time scale and step for the duration of the call.
PF_Err ArbitraryData::send(PF_FunctionSelector which, PF_ArbParamsExtra& extra) {
    extra.which_function = which;
    extra.id = effect_.param(index_).def.u.arb_d.id;
    CommandSetup setup;
    setup.effect = &effect_;
    setup.layer = &layer_;
    setup.timeScale = layer_.composition().timeScale();
    setup.timeStep = layer_.composition().timeStep();
    CommandScope scope(host_, setup);
    return sendCommand(scope, PF_Cmd_ARBITRARY_CALLBACK, nullptr, nullptr, &extra);
}

// Each output is cleared before the call, so a callback that writes nothing leaves null;
// adoptArbitraryDefaults and loadProject turn that into PF_Err_OUT_OF_MEMORY.
PF_Err ArbitraryData::newValue(PF_Handle* out) {
    *out = nullptr;
    PF_ArbParamsExtra extra{};
    extra.u.new_func_params.arbPH = out;
    return send(PF_Arbitrary_NEW_FUNC, extra);
}

PF_Err ArbitraryData::dispose(PF_Handle h) {
    PF_ArbParamsExtra extra{};
    extra.u.dispose_func_params.arbH = h;
    return send(PF_Arbitrary_DISPOSE_FUNC, extra);
}

PF_Err ArbitraryData::copy(PF_Handle source, PF_Handle* out) {
    *out = nullptr;
    PF_ArbParamsExtra extra{};
    extra.u.copy_func_params.src_arbH = source;
    extra.u.copy_func_params.dst_arbPH = out;
    return send(PF_Arbitrary_COPY_FUNC, extra);
}

PF_Err ArbitraryData::flatSize(PF_Handle h, A_u_long* size) {
    *size = 0;
    PF_ArbParamsExtra extra{};
    extra.u.flat_size_func_params.arbH = h;
    extra.u.flat_size_func_params.flat_data_sizePLu = size;
    return send(PF_Arbitrary_FLAT_SIZE_FUNC, extra);
}

PF_Err ArbitraryData::flatten(PF_Handle h, std::vector<std::uint8_t>* bytes) {
    A_u_long size = 0;
    bytes->clear();
    if (PF_Err err = flatSize(h, &size)) return err;
    // A flat size above the allocation limit is refused before any buffer is made.
    if (size > host_.settings().maxAllocation) return PF_Err_OUT_OF_MEMORY;
    bytes->assign(size, 0xCD);  // a flatten that leaves bytes unwritten shows in the saved project
    PF_ArbParamsExtra extra{};
    extra.u.flatten_func_params.arbH = h;
    extra.u.flatten_func_params.buf_sizeLu = size;
    extra.u.flatten_func_params.flat_dataPV = bytes->data();
    return send(PF_Arbitrary_FLATTEN_FUNC, extra);
}

PF_Err ArbitraryData::unflatten(const std::vector<std::uint8_t>& bytes, PF_Handle* out) {
    *out = nullptr;
    PF_ArbParamsExtra extra{};
    extra.u.unflatten_func_params.buf_sizeLu = static_cast<A_u_long>(bytes.size());
    extra.u.unflatten_func_params.flat_dataPV = bytes.data();
    extra.u.unflatten_func_params.arbPH = out;
    return send(PF_Arbitrary_UNFLATTEN_FUNC, extra);
}

PF_Err ArbitraryData::interpolate(PF_Handle left, PF_Handle right, double t, PF_Handle* out) {
    *out = nullptr;
    PF_ArbParamsExtra extra{};
    extra.u.interp_func_params.left_arbH = left;
    extra.u.interp_func_params.right_arbH = right;
    extra.u.interp_func_params.tF = t;
    extra.u.interp_func_params.interpPH = out;
    return send(PF_Arbitrary_INTERP_FUNC, extra);
}

// The result starts as not-equal, so a compare callback that writes nothing reports the values as
// different.
PF_Err ArbitraryData::compare(PF_Handle a, PF_Handle b, A_long* result) {
    *result = PF_ArbCompare_NOT_EQUAL;
    PF_ArbParamsExtra extra{};
    extra.u.compare_func_params.a_arbH = a;
    extra.u.compare_func_params.b_arbH = b;
    extra.u.compare_func_params.compareP = result;
    return send(PF_Arbitrary_COMPARE_FUNC, extra);
}

PF_Handle ArbitraryData::value() const { return effect_.param(index_).def.u.arb_d.value; }

// The new value is stored before the former one is disposed; the return value is only the dispose
// error, and h stays stored either way.
PF_Err ArbitraryData::replaceValue(PF_Handle h) {
    PF_Handle& stored = effect_.param(index_).def.u.arb_d.value;
    const PF_Handle former = stored;
    stored = h;
    host_.handles().setHostOwned(h, true);
    return former ? dispose(former) : PF_Err_NONE;
}

void dropArbitraryDefaults(Host& host, Layer& layer, EffectInstance& effect) {
    for (std::size_t i = 0; i < effect.params().size(); ++i) {
        PF_ArbitraryDef& arb = effect.params()[i].def.u.arb_d;
        // Clearing the default after disposing it keeps a second call from disposing it again.
        if (!isArbitrary(effect.params()[i]) || !arb.dephault) continue;
        ArbitraryData(host, layer, effect, static_cast<PF_ParamIndex>(i)).dispose(arb.dephault);
        arb.dephault = nullptr;
    }
}

PF_Err adoptArbitraryDefaults(Host& host, Layer& layer, EffectInstance& effect) {
    for (std::size_t i = 0; i < effect.params().size(); ++i) {
        Param& param = effect.params()[i];
        if (!isArbitrary(param)) continue;
        PF_ArbitraryDef& arb = param.def.u.arb_d;
        // The default becomes host-owned and stays the parameter's default; the value is made from
        // it below.
        host.handles().setHostOwned(arb.dephault, true);
        ArbitraryData data(host, layer, effect, static_cast<PF_ParamIndex>(i));
        PF_Handle value = nullptr;
        // The value the effect set during setup is detached first, so replaceValue below has
        // nothing to dispose. It is disposed here instead, unless it is the default handle itself,
        // which stays as the default.
        const PF_Handle given = arb.value;
        arb.value = nullptr;
        PF_Err err = arb.dephault ? data.copy(arb.dephault, &value) : data.newValue(&value);
        if (!err && !value) err = PF_Err_OUT_OF_MEMORY;
        if (given && given != arb.dephault) data.dispose(given);
        // On an error, earlier parameters keep their adopted values and this parameter's value is
        // left null.
        if (err) return err;
        data.replaceValue(value);
    }
    return PF_Err_NONE;
}

namespace {

// The position of one parameter as four indexes, plus its flattened bytes; forEachArbitrary passes
// positions with empty bytes.
struct SavedEntry {
    std::uint32_t comp, layer, effect, param;
    std::vector<std::uint8_t> bytes;
};

constexpr std::size_t kWords = 5;

void putWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    // Least significant byte first: 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(word >> shift));
}

std::uint32_t wordAt(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t word = 0;
    // Reads the four bytes back highest first, so 04 03 02 01 yields 0x01020304 again.
    for (int k = 3; k >= 0; --k) word = (word << 8) | in[at + static_cast<std::size_t>(k)];
    return word;
}

// Every arbitrary-data parameter of the project, with its position.
template <typename Visit>
PF_Err forEachArbitrary(Project& project, Visit visit) {
    auto& comps = project.compositions();
    for (std::size_t c = 0; c < comps.size(); ++c) {
        auto& layers = comps[c]->layers();
        for (std::size_t l = 0; l < layers.size(); ++l) {
            auto& effects = layers[l]->effects();
            for (std::size_t e = 0; e < effects.size(); ++e) {
                auto& params = effects[e]->params();
                for (std::size_t p = 0; p < params.size(); ++p) {
                    if (!isArbitrary(params[p])) continue;
                    const SavedEntry where{std::uint32_t(c), std::uint32_t(l), std::uint32_t(e), std::uint32_t(p), {}};
                    // Stops at the first nonzero error from visit and returns it.
                    if (PF_Err err = visit(where, *layers[l], *effects[e])) return err;
                }
            }
        }
    }
    return PF_Err_NONE;
}

// The entries of a saved string; false when it is cut short.
bool parse(const std::vector<std::uint8_t>& saved, std::vector<SavedEntry>* entries) {
    std::size_t at = 0;
    while (at < saved.size()) {
        // Remaining counts are compared instead of adding to at, so a huge byte count cannot wrap
        // around, and an empty string parses as no entries. Example: 23 bytes with a byte count of
        // 3 make one entry; with a count of 4 the string is cut short.
        if (saved.size() - at < kWords * 4) return false;
        SavedEntry entry{wordAt(saved, at), wordAt(saved, at + 4), wordAt(saved, at + 8), wordAt(saved, at + 12), {}};
        const std::size_t size = wordAt(saved, at + 16);
        at += kWords * 4;
        if (saved.size() - at < size) return false;
        entry.bytes.assign(saved.begin() + static_cast<std::ptrdiff_t>(at),
                           saved.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        entries->push_back(std::move(entry));
    }
    return true;
}

// The layer and effect an entry names, when its parameter is arbitrary data.
bool locate(Project& project, const SavedEntry& entry, Layer** layer, EffectInstance** effect) {
    auto& comps = project.compositions();
    // Each index is checked against its own list, so an entry that names a composition, layer,
    // effect or parameter the project lacks fails here.
    if (entry.comp >= comps.size()) return false;
    auto& layers = comps[entry.comp]->layers();
    if (entry.layer >= layers.size()) return false;
    auto& effects = layers[entry.layer]->effects();
    if (entry.effect >= effects.size()) return false;
    auto& params = effects[entry.effect]->params();
    if (entry.param >= params.size() || !isArbitrary(params[entry.param])) return false;
    *layer = layers[entry.layer].get();
    *effect = effects[entry.effect].get();
    return true;
}

}  // namespace

PF_Err saveProject(Host& host, Project& project, std::vector<std::uint8_t>* saved) {
    saved->clear();
    // On an error, the string keeps the entries written before the failing parameter.
    return forEachArbitrary(project, [&](const SavedEntry& where, Layer& layer, EffectInstance& effect) -> PF_Err {
        ArbitraryData data(host, layer, effect, static_cast<PF_ParamIndex>(where.param));
        std::vector<std::uint8_t> bytes;
        if (PF_Err err = data.flatten(data.value(), &bytes)) return err;
        for (std::uint32_t word : {where.comp, where.layer, where.effect, where.param}) putWord(*saved, word);
        putWord(*saved, static_cast<std::uint32_t>(bytes.size()));
        saved->insert(saved->end(), bytes.begin(), bytes.end());
        return PF_Err_NONE;
    });
}

PF_Err loadProject(Host& host, Project& project, const std::vector<std::uint8_t>& saved) {
    std::vector<SavedEntry> entries;
    if (!parse(saved, &entries)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    // First pass: every entry must name an arbitrary parameter before any value changes.
    for (const SavedEntry& entry : entries) {
        Layer* layer;
        EffectInstance* effect;
        if (!locate(project, entry, &layer, &effect)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    for (const SavedEntry& entry : entries) {
        Layer* layer = nullptr;
        EffectInstance* effect = nullptr;
        locate(project, entry, &layer, &effect);  // found by the first pass
        ArbitraryData data(host, *layer, *effect, static_cast<PF_ParamIndex>(entry.param));
        PF_Handle value = nullptr;
        // An error here leaves the values of earlier entries already replaced. An entry repeated
        // for one parameter replaces it again, and the last one wins.
        PF_Err err = data.unflatten(entry.bytes, &value);
        if (!err && !value) err = PF_Err_OUT_OF_MEMORY;
        if (err) return err;
        if (PF_Err disposeErr = data.replaceValue(value)) return disposeErr;
    }
    return PF_Err_NONE;
}

// The copy is a plain byte copy made by the host, without the effect's copy callback; a parameter
// with no value gives A_Err_PARAMETER.
A_Err copyArbitraryValue(Host& host, const Param& param, PF_Handle* copy) {
    *copy = nullptr;
    const PF_Handle value = param.def.u.arb_d.value;
    if (!value) return A_Err_PARAMETER;
    const A_HandleSize size = host.handles().size(value);
    const void* bytes = host.handles().lock(value);
    *copy = handleWithBytes(host, bytes, size);
    host.handles().unlock(value);
    return *copy ? A_Err_NONE : A_Err_ALLOC;
}

A_Err storeArbitraryValue(Host& host, Param& param, PF_Handle from) {
    if (!host.handles().isLive(from)) return A_Err_PARAMETER;
    const A_HandleSize size = host.handles().size(from);
    PF_Handle stored = handleWithBytes(host, host.handles().lock(from), size);
    host.handles().unlock(from);
    if (!stored) return A_Err_ALLOC;
    host.handles().setHostOwned(stored, true);
    // The former value is released through the host's handle table directly, not through the
    // effect's dispose callback.
    host.handles().dispose(param.def.u.arb_d.value);
    param.def.u.arb_d.value = stored;
    return A_Err_NONE;
}

}  // namespace Sim
