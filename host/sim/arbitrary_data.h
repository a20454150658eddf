// Arbitrary-data parameters. The host keeps each one's default and current value as
// handles it owns (not counted as leaks) and makes, copies, saves, loads and drops
// them through the effect's arbitrary-data callbacks (PF_Cmd_ARBITRARY_CALLBACK with
// the parameter's arb_d.id): new, dispose, copy, flat size, flatten, unflatten,
// interpolate and compare. Only streams work on the bytes themselves: a stream value
// carries a byte copy of the value handle, and setting one stores a byte copy of the
// handle it carries (sim/internal/streams.h).
//
// A saved project is a byte string: for every arbitrary-data parameter, in the
// order composition, layer, effect, parameter, five 32-bit little-endian words
// (composition, layer, effect, parameter position, byte count) and the flattened
// bytes. Loading checks the whole string against the project before changing
// anything.
#pragma once

#include <cstdint>
#include <vector>

#include "host_api.h"

namespace Sim {

class EffectInstance;
class Host;
class Layer;
class Project;
struct Param;

// The callbacks of one arbitrary-data parameter of an effect on a layer; each is one
// command sent to the effect. Handles the effect hands back belong to the caller.
class ArbitraryData {
public:
    ArbitraryData(Host& host, Layer& layer, EffectInstance& effect, PF_ParamIndex index);

    PF_Err newValue(PF_Handle* out);
    PF_Err dispose(PF_Handle h);
    PF_Err copy(PF_Handle source, PF_Handle* out);
    PF_Err flatSize(PF_Handle h, A_u_long* size);
    // Flat size, then flatten into a buffer of that size.
    PF_Err flatten(PF_Handle h, std::vector<std::uint8_t>* bytes);
    PF_Err unflatten(const std::vector<std::uint8_t>& bytes, PF_Handle* out);
    PF_Err interpolate(PF_Handle left, PF_Handle right, double t, PF_Handle* out);
    PF_Err compare(PF_Handle a, PF_Handle b, A_long* result);

    // The parameter's current value.
    PF_Handle value() const;
    // The host keeps h as the current value; the former one is disposed through the effect.
    PF_Err replaceValue(PF_Handle h);

private:
    PF_Err send(PF_FunctionSelector which, PF_ArbParamsExtra& extra);

    Host& host_;
    Layer& layer_;
    EffectInstance& effect_;
    PF_ParamIndex index_;
};

// After parameter setup: the host takes each arbitrary-data parameter's default and
// makes the current value a copy of it. A parameter without a default gets a new value.
PF_Err adoptArbitraryDefaults(Host& host, Layer& layer, EffectInstance& effect);
// After a failed parameter setup: the defaults the host took with the parameters added
// before the failure are disposed through the effect's callbacks.
void dropArbitraryDefaults(Host& host, Layer& layer, EffectInstance& effect);

// Flattens every arbitrary-data parameter of the project.
PF_Err saveProject(Host& host, Project& project, std::vector<std::uint8_t>* saved);
// Unflattens every saved value into its parameter, replacing the current one.
// PF_Err_INTERNAL_STRUCT_DAMAGED, with nothing changed, for a string that is cut
// short, names a parameter the project does not have or is not arbitrary data.
PF_Err loadProject(Host& host, Project& project, const std::vector<std::uint8_t>& saved);

// Stream values: a new host handle holding the bytes of the parameter's value (the
// caller disposes it with the value), and storing the bytes of a handle as the value.
A_Err copyArbitraryValue(Host& host, const Param& param, PF_Handle* copy);
A_Err storeArbitraryValue(Host& host, Param& param, PF_Handle from);

}  // namespace Sim
