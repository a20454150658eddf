// Known names ordered by how near they are to a name the user gave, for refusals that
// suggest what was meant.
#pragma once

#include <string>
#include <vector>

namespace Render {

// The edits (insertions, deletions, substitutions of one byte) that turn a into b, with
// ASCII letters compared without case.
std::size_t editDistance(const std::string& a, const std::string& b);

// `names` sorted by edit distance to `given`, nearest first; equally near names keep their order.
std::vector<std::string> nearestFirst(const std::string& given, std::vector<std::string> names);

// The names quoted and separated by commas: "A", "B", "C".
std::string quotedList(const std::vector<std::string>& names);

}  // namespace Render
