// Live objects handed to the plug-in as opaque handles: each map owns its objects,
// keyed by address, so a handle is checked simply by finding it.
#pragma once

#include <map>
#include <memory>

namespace Sim {

template <typename Value>
using HandleMap = std::map<const void*, std::unique_ptr<Value>>;

// Takes ownership of value and returns its address as the handle type.
template <typename Handle, typename Value>
Handle adopt(HandleMap<Value>& map, std::unique_ptr<Value> value) {
    Value* raw = value.get();
    map.emplace(raw, std::move(value));
    return reinterpret_cast<Handle>(raw);
}

// The live object behind h, or null when h is unknown or already released.
template <typename Value, typename Handle>
Value* lookup(const HandleMap<Value>& map, Handle h) {
    auto found = map.find(reinterpret_cast<const void*>(h));
    return found == map.end() ? nullptr : found->second.get();
}

}  // namespace Sim
