#include "json_text.h"

#include "scene_error.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

using Json = nlohmann::json;

// Reads without building anything, to learn what the reader read last when it fails: its message quotes that
// token raw and whole.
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
    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& e) override {
        token = lastToken;
        reason = e.what();
        return false;
    }

    std::string token;
    std::string reason;
};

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
            return reason.replace(at, quoted.size(), before + Sim::quotedText(read.token));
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
