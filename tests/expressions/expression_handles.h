// Raw access to host handles for the expression-parameter tests: handles holding
// chosen bytes (hostile ones included) and the text a stored value holds.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/text_handles.h"

namespace ExpressionHandles {

// A handle of exactly these bytes: no terminator is added.
inline PF_Handle rawHandle(const PF_UtilCallbacks& utils, const std::string& bytes) {
    return TextHandles::newHandle(utils, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// A well-formed stored value: the text zero-padded to 256 bytes.
inline PF_Handle storedHandle(const PF_UtilCallbacks& utils, std::string text) {
    text.resize(256, '\0');
    return rawHandle(utils, text);
}

inline std::string bytesOf(const PF_UtilCallbacks& utils, PF_Handle handle) {
    const std::vector<unsigned char> bytes = TextHandles::contents(utils, handle);
    return std::string(bytes.begin(), bytes.end());
}

// The bytes before the first NUL (or the end of the handle).
inline std::string textOf(const PF_UtilCallbacks& utils, PF_Handle handle) {
    const std::string bytes = bytesOf(utils, handle);
    return bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
}

}  // namespace ExpressionHandles
