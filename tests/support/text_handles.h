// Raw access to host handles for the text-parameter tests: handles filled with
// chosen bytes (hostile ones included) and the text a handle holds.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "orvane/string.h"
#include "pf_effect.h"

namespace TextHandles {

inline Orvane::UTF16String ascii(const std::string& text) { return Orvane::UTF16String(text.begin(), text.end()); }

inline Orvane::UTF16String repeated(unsigned short unit, std::size_t count) { return Orvane::UTF16String(count, unit); }

// A text as stored bytes, without a terminator.
inline std::vector<unsigned char> bytesOf(const Orvane::UTF16String& text) {
    std::vector<unsigned char> bytes(text.size() * 2);
    if (!text.empty()) std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

inline PF_Handle newHandle(const PF_UtilCallbacks& utils, const std::vector<unsigned char>& bytes) {
    PF_Handle handle = utils.host_new_handle(bytes.size());
    if (!bytes.empty()) std::memcpy(utils.host_lock_handle(handle), bytes.data(), bytes.size());
    utils.host_unlock_handle(handle);
    return handle;
}

inline std::vector<unsigned char> contents(const PF_UtilCallbacks& utils, PF_Handle handle) {
    std::vector<unsigned char> bytes(utils.host_get_handle_size(handle));
    if (!bytes.empty()) std::memcpy(bytes.data(), utils.host_lock_handle(handle), bytes.size());
    utils.host_unlock_handle(handle);
    return bytes;
}

// The units before the first zero unit (or the end of the handle).
inline Orvane::UTF16String textOf(const PF_UtilCallbacks& utils, PF_Handle handle) {
    const std::vector<unsigned char> bytes = contents(utils, handle);
    Orvane::UTF16String text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned short unit;
        std::memcpy(&unit, &bytes[i], 2);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

}  // namespace TextHandles
