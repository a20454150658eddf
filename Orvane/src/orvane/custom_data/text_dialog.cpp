/*
 * Builds the edit dialog script by splicing the escaped parameter name and text between three
 * fixed script fragments. It also turns the dialog's reply back into new text.
 */
#include "text_dialog.h"

namespace Orvane::TextDialog {

namespace {

// The dialog limits the text to 500 characters and returns '1' + text on OK, '0' on Cancel.
constexpr const char* kBeforeName =
    "(function () { function createDialog() {    function textOnChange() {      if (this.text.length > 500) {"
    "        this.text = this.text.slice(0, 500);      }    }    function createOutput() {      var text = ok ? "
    "'1' + ui.text.text : '0';      return text;    }    var w = new Window('dialog', '";
// Starts by closing the window-title literal and ends by opening the edit field's initial-text
// literal.
constexpr const char* kBeforeText =
    "', undefined);    w.margins = 10;    w.alignChildren = ['fill', 'center'];    var ui = {},    ok = false;"
    "    var path_group = w.add('group');    path_group.add('statictext', [0, 0, 30, 20], 'Text: ');    ui.text "
    "= path_group.add('edittext', [0, 0, 300, 20], '";
// Starts by closing the text literal, so the escaped text must sit exactly between kBeforeText and
// this fragment.
constexpr const char* kAfterText =
    "');    ui.text.onChange = textOnChange;    var button_group = w.add('group');    button_group.alignChildren"
    " = ['fill', 'top'];    ui.ok = button_group.add('button', undefined, 'OK', {name: 'ok'});    ui.ok.onClick "
    "= function () {      ok = true;      w.close(1);    };    ui.cancel = button_group.add('button', undefined, "
    "'Cancel', {name: 'cancel'});    ui.cancel.onClick = function () {      ok = false;      w.close(1);    };  "
    "  w.onShow = function () {      ui.text.active = true;    }    w.center();    w.show();    return "
    "createOutput();  }  return createDialog();})();";

}  // namespace

std::string script(const std::string& paramName, const UTF16String& text) {
    // Order matters: the name fills the window title and the text fills the edit field.
    return kBeforeName + escapeString(paramName) + kBeforeText + escapeString(text) + kAfterText;
}

std::optional<UTF16String> newText(const std::string& reply) {
    // An empty reply and '0' both mean no change.
    if (reply.empty() || reply[0] != '1') return std::nullopt;
    // Drops the leading '1'. For example, "1abc" gives "abc", and "1" alone gives empty text.
    return convertUTF8toUTF16<unsigned short>(reply.substr(1));
}

}  // namespace Orvane::TextDialog
