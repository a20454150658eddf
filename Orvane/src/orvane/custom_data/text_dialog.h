// The script dialog in which the user edits the UTF-16 text parameter.
#pragma once

#include <optional>
#include <string>

#include "orvane/string.h"

namespace Orvane::TextDialog {

// The dialog script for a parameter name (UTF-8) and its current text. Both reach the
// script only escaped, so no text can end the string literals it sits in. Throws
// std::logic_error for a name that is not UTF-8.
std::string script(const std::string& paramName, const UTF16String& text);

// The new text of a dialog reply: "1" then the text on OK (a UTF-8 reply decoded,
// throwing std::logic_error when it is not UTF-8); nothing for "0" (Cancel) or
// any other reply.
std::optional<UTF16String> newText(const std::string& reply);

}  // namespace Orvane::TextDialog
