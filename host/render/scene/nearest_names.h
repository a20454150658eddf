// Known names ordered by how near they are to a name the user gave, for refusals that
// suggest what was meant.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Render {

// Edits beyond this many are not counted: a name that far from the given one is no suggestion, and a given name of
// any length costs no more than one of this many bytes.
inline constexpr std::size_t kMaxEdits = 64;

// The edits (insertions, deletions, substitutions of one byte) that turn a into b, with ASCII letters compared
// without case; kMaxEdits + 1 when more than kMaxEdits.
std::size_t editDistance(const std::string& a, const std::string& b);

// `names` sorted by edit distance to `given`, nearest first; equally near names keep their order (all names beyond
// kMaxEdits edits count as equally near).
std::vector<std::string> nearestFirst(const std::string& given, std::vector<std::string> names);

}  // namespace Render
