#include "sim/shown_text.h"

#include <nlohmann/json.hpp>

namespace Sim {
namespace {

bool continuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

struct Shown {
    std::string quoted;  // in JSON's form, quotes included
    std::string cut;     // after the quotes: empty, or the mark of a text shown by its start
};

Shown shown(const std::string& text) {
    std::size_t kept = text.size();
    std::string cut;
    if (kept > kShownBytes) {
        kept = kShownBytes;
        while (kept > 0 && continuesACharacter(text[kept])) --kept;
        cut = "... (" + std::to_string(text.size()) + " bytes)";
    }
    // Scene texts are UTF-8, as JSON holds them; anything else shows as U+FFFD rather than failing the message.
    return {nlohmann::json(text.substr(0, kept)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            cut};
}

}  // namespace

std::string escapedText(const std::string& text) {
    const Shown s = shown(text);
    return s.quoted.substr(1, s.quoted.size() - 2) + s.cut;
}

std::string quotedText(const std::string& text) {
    const Shown s = shown(text);
    return s.quoted + s.cut;
}

}  // namespace Sim
