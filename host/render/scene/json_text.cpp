#include "json_text.h"

#include <algorithm>
#include <cstdio>

#include "scene_error.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

using Json = nlohmann::json;

// Reads without building anything, to learn what the reader read last when it fails: its message quotes that
// token whole, each byte below U+0020 written as <U+XXXX>, and `position` is where the reading stopped.
class LastRead : public nlohmann::json_sax<Json> {
   public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        stoppedAt = position;
        token = lastToken;
        reason = e.what();
        return false;
    }

    std::size_t stoppedAt = 0;
    std::string token;
    std::string reason;
};

// The reader's form of one byte of a token: bytes below U+0020 as <U+XXXX>.
std::string readersForm(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (code > 0x1f) return std::string(1, byte);
    char escaped[9];
    std::snprintf(escaped, sizeof escaped, "<U+%.4X>", code);
    return escaped;
}

// The token's own bytes: the last bytes the reader took from the text, matched against its written form from the
// end (the reader counts one byte past the text when it meets its end). A literal "<U+000A>" in the text stays
// itself; the written form when the two do not match.
std::string rawToken(const std::string& text, const LastRead& read) {
    const std::string& written = read.token;
    const std::size_t end = std::min(read.stoppedAt, text.size());
    std::size_t start = end;
    std::size_t left = written.size();
    while (left > 0) {
        if (start == 0) return written;
        const std::string form = readersForm(text[start - 1]);
        if (form.size() > left || written.compare(left - form.size(), form.size(), form) != 0) return written;
        left -= form.size();
        --start;
    }
    return text.substr(start, end - start);
}

// Where the reader's messages quote the token: "...; last read: 'TOKEN'", "number overflow parsing 'TOKEN'".
constexpr const char* kBeforeToken[] = {"last read: ", "number overflow parsing "};

// The reader's reason without its exception's name, the token it quotes shown escaped.
std::string faultOf(const std::string& text) {
    LastRead read;
    Json::sax_parse(text, &read);
    std::string reason = read.reason;
    if (const auto start = reason.find("] "); start != std::string::npos) reason.erase(0, start + 2);
    for (const char* before : kBeforeToken) {
        const std::string quoted = before + ("'" + read.token + "'");
        if (const auto at = reason.find(quoted); at != std::string::npos)
            return reason.replace(at, quoted.size(), before + Sim::quotedText(rawToken(text, read)));
    }
    return reason;
}

}  // namespace

Json parseJson(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {  // syntax, or a number beyond double range
        throw SceneError("/", "bad JSON: " + faultOf(text));
    }
}

}  // namespace Render
