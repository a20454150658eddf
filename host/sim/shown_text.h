// Texts of a scene or of the system (names, file names) as messages show them.
#pragma once

#include <cstddef>
#include <string>

namespace Sim {

// A longer text is shown by its start: a name of a megabyte makes no message of a megabyte.
inline constexpr std::size_t kShownBytes = 128;

// The text as the scene file writes it in JSON, without its quotes, so that nothing in it cuts a message short,
// passes unseen or acts on the terminal: a zero character shows as \u0000, a line break as \n, and so do what JSON
// leaves as it is: the delete character and C1 controls (\u007f, \u009b) and the marks, embeddings, overrides and
// isolates that reorder text on screen (\u202e). A byte that is no part of a UTF-8 character shows as \xe9. A text
// longer than kShownBytes shows its first kShownBytes bytes (whole characters) and "... (N bytes)".
std::string escapedText(const std::string& text);

// The same, quoted: "Size", "Size\u0000tail", "xxx"... (1000000 bytes).
std::string quotedText(const std::string& text);

}  // namespace Sim
