// Binding one parameter of an element effect to a member of its logic object: the value is
// read at the command's time into the member, and the stream is kept for later refreshes
// only when the parameter is animated. Shared by every element family (generators, atoms,
// layouts) so they bind identically.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "OrvaneStream.h"

namespace Common {

using StreamList = std::vector<std::unique_ptr<StreamBase>>;

// Returns the host error of the binding read; after an error the member may hold the
// converted zero and the stream is dropped.
template <typename T>
A_Err bindStream(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                 StreamList& streams, int index, T& target, typename Stream<T>::ConvertFunc converter) {
    auto stream = std::make_unique<Stream<T>>(pluginId, inData, suites, target, std::move(converter));
    const A_Err err = stream->init(effect, index);
    if (err == A_Err_NONE && !stream->isConstant()) {
        streams.push_back(std::move(stream));
    }
    return err;
}

}  // namespace Common
