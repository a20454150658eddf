/*
 * Converts scene text from UTF-8 to UTF-16 and stores it as the value of an arbitrary-data effect
 * parameter. setTextParam picks the storage form from the byte size of the default the parameter
 * registered, encodes the text to fit that form, and fills a fresh zeroed host handle of the
 * form's full size. It then hands the handle to ArbitraryData::replaceValue, which disposes the
 * former value through the effect. Every rejection is raised as SceneError at the given path.
 */
#include "text_value.h"

#include <algorithm>
#include <cstring>

#include "scene_error.h"
#include "sim/arbitrary_data.h"
#include "sim/host.h"

namespace Render {

namespace {

// The number of continuation bytes after a lead byte; -1 for a byte that leads nothing.
int continuations(unsigned char lead) {
    if (lead < 0x80) return 0;
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start two-, three- and four-byte sequences; a
    // continuation byte 10xxxxxx, or 0xF8 and above, returns -1.
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

}  // namespace

std::u16string utf16Of(const std::string& utf8, const std::string& path) {
    // The smallest code point each sequence length may carry; a smaller one is an overlong form,
    // so C0 80 decodes to 0 and is refused.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int more = continuations(lead);
        // Also refuses a sequence whose continuation bytes would run past the end of the text.
        if (more < 0 || i + std::size_t(more) >= utf8.size()) throw SceneError(path, "the text is no UTF-8");
        // The lead keeps 6 - more payload bits: E2 with more 2 keeps E2 & 0x0F = 2.
        char32_t c = more == 0 ? lead : char32_t(lead & (0x3F >> more));
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) throw SceneError(path, "the text is no UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        // Surrogate code points D800 to DFFF and values past 10FFFF are refused as well.
        if (c < kMinimum[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            throw SceneError(path, "the text is no UTF-8");
        }
        // Example: U+1F600 less 10000 is F600, giving the pair D83D DE00.
        if (c >= 0x10000) {
            units.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(char16_t(c));
        }
        i += std::size_t(more) + 1;
    }
    return units;
}

namespace {

enum class Encoding { Utf16, Ascii };

struct TextForm {
    std::size_t bytes;  // of the stored value, the text's terminator and zero padding included
    Encoding encoding;
    std::size_t maxLength;  // in units of the encoding
    const char* units;      // for messages
};

// The maximum lengths leave room for a zero terminator: 511 units of two bytes fill at most 1022
// of 1024 bytes, and 255 characters fill at most 255 of 256.
constexpr TextForm kForms[] = {
    {1024, Encoding::Utf16, 511, "UTF-16 units"},
    {256, Encoding::Ascii, 255, "ASCII characters"},
};

// Matches by handle size alone; a parameter with no default, or with a default of another size,
// gets nullptr.
const TextForm* formOf(Sim::Host& host, const Sim::Param& param) {
    const PF_Handle dephault = param.def.u.arb_d.dephault;
    if (!dephault) return nullptr;
    const std::size_t bytes = host.handles().size(dephault);
    for (const TextForm& form : kForms)
        if (form.bytes == bytes) return &form;
    return nullptr;
}

// The text's bytes in the form, without terminator; refuses a text the form cannot hold.
std::string encoded(const TextForm& form, const std::string& utf8, const std::string& path) {
    const std::u16string units = utf16Of(utf8, path);
    if (units.find(u'\0') != std::u16string::npos) throw SceneError(path, "expected a text without zero characters");
    const bool ascii = form.encoding == Encoding::Ascii;
    if (ascii) {
        const auto wide = std::find_if(units.begin(), units.end(), [](char16_t c) { return c > 0x7F; });
        if (wide != units.end())
            throw SceneError(path, "expected ASCII characters only; character " +
                                       std::to_string(wide - units.begin() + 1) + " is not one");
    }
    if (units.size() > form.maxLength)
        throw SceneError(path, "expected a text of at most " + std::to_string(form.maxLength) + " " + form.units);
    // After the check above every character is below 0x80, so the UTF-8 bytes already are the
    // ASCII text.
    if (ascii) return utf8;
    // The units are copied in the machine's own byte order, two bytes each.
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
}

}  // namespace

void setTextParam(Sim::Host& host, Sim::Layer& layer, Sim::EffectInstance& effect, int index,
                  const std::string& utf8, const std::string& path) {
    const TextForm* form = formOf(host, effect.param(index));
    if (!form) throw SceneError(path, "this parameter takes no text");
    const std::string bytes = encoded(*form, utf8, path);
    PF_Handle h = host.handles().newHandle(A_HandleSize(form->bytes), host.settings().maxAllocation);
    if (!h) throw SceneError(path, "no memory for the text");
    if (!bytes.empty()) {  // the new handle is zero-filled: an empty text needs no copy
        std::memcpy(host.handles().lock(h), bytes.data(), bytes.size());
        host.handles().unlock(h);
    }
    // A nonzero error comes from disposing the former value; the new handle is already stored as
    // the value by then.
    if (const PF_Err err = Sim::ArbitraryData(host, layer, effect, index).replaceValue(h)) {
        throw SceneError(path, "the effect refused the text (error " + std::to_string(err) + ")");
    }
}

}  // namespace Render
