// The script dialog in which the user edits a coordinate expression.
#pragma once

#include <optional>
#include <string>

namespace Common::CoordinateExpressionDialog {

// The dialog script for a parameter name and its current text. Both reach the script
// only escaped, so no text can end the string literals it sits in; neither needs to
// be UTF-8.
std::string script(const std::string& paramName, const std::string& text);

// The new text of a dialog reply: "1" then the text on OK, cut to what the parameter
// stores; nothing for "0" (Cancel) or any other reply.
std::optional<std::string> newText(const std::string& reply);

}  // namespace Common::CoordinateExpressionDialog
