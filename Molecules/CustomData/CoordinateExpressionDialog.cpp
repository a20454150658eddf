/*
 * Builds the script of a JavaScript dialog for editing an expression and reads its reply. script()
 * places the escaped parameter name and text between fixed script pieces, so the order of the
 * three constants and two values must stay as it is. newText() accepts only replies starting with
 * '1' and cuts the rest to the stored length through StoredExpression::fitted.
 */
#include "CustomData/CoordinateExpressionDialog.h"

#include "CustomData/StoredExpression.h"
#include "orvane/string.h"

namespace Common::CoordinateExpressionDialog {

namespace {

// The dialog limits typing to 500 characters and returns '1' + text on OK, '0' on Cancel.
constexpr const char* kBeforeName =
    "(function () { function createDialog() {    function textOnChange() {      if (this.text.length > 500) {"
    "        this.text = this.text.slice(0, 500);      }    }    function createOutput() {      var text = ok ? "
    "'1' + ui.text.text : '0';      return text;    }    var w = new Window('dialog', '";
// Closes the quoted window title and opens the single-quoted initial-text literal of the edit
// field, which the escaped text fills.
constexpr const char* kBeforeText =
    "', undefined);    w.margins = 10;    w.alignChildren = ['fill', 'center'];    var ui = {},    ok = false;"
    "    var path_group = w.add('group');    path_group.add('statictext', [0, 0, 60, 20], 'Expression: ');    "
    "ui.text = path_group.add('edittext', [0, 0, 240, 20], '";
// Closes that literal; typing may reach 500 characters, more than the parameter stores, so newText
// cuts longer input.
constexpr const char* kAfterText =
    "');    ui.text.onChange = textOnChange;    var button_group = w.add('group');    button_group.alignChildren"
    " = ['fill', 'top'];    ui.ok = button_group.add('button', undefined, 'OK', {name: 'ok'});    ui.ok.onClick "
    "= function () {      ok = true;      w.close(1);    };    ui.cancel = button_group.add('button', undefined, "
    "'Cancel', {name: 'cancel'});    ui.cancel.onClick = function () {      ok = false;      w.close(1);    };  "
    "  w.onShow = function () {      ui.text.active = true;    }    w.center();    w.show();    return "
    "createOutput();  }  return createDialog();})();";

// Both values go through toUTF16 and then escapeString, so quotes or line breaks in them stay
// inside their single-quoted literals.
std::string escaped(const std::string& text) { return Orvane::escapeString(StoredExpression::toUTF16(text)); }

}  // namespace

std::string script(const std::string& paramName, const std::string& text) {
    // The name lands in the Window title literal and the text in the edittext literal; swapping
    // the pieces would break the script.
    return kBeforeName + escaped(paramName) + kBeforeText + escaped(text) + kAfterText;
}

std::optional<std::string> newText(const std::string& reply) {
    // An empty reply, "0" from Cancel, or anything else not starting with '1' gives nothing; e.g.
    // "1x+y" gives "x+y".
    if (reply.empty() || reply[0] != '1') return std::nullopt;
    return StoredExpression::fitted(reply.substr(1));
}

}  // namespace Common::CoordinateExpressionDialog
