// The coordinate-expression language: a text such as "x + sin(t * A)" parsed into a
// tree of CoordinateExpressionTree.h.
//
//   expression  term (("+" | "-") term)*
//   term        factor (("*" | "/") factor)*
//   factor      unary-name "(" expression ")" | binary-name "(" expression "," expression ")"
//               | "pi" | "e" | one of x y z t A-H | "(" expression ")" | ("+" | "-") factor | number
//
// Whitespace may stand between tokens; names are case-sensitive; a sign binds
// tighter than "*" and "/"; there is no power operator and no implicit product.
// Numbers are unsigned decimal reals, "inf", "infinity" or "nan" in any case.
#pragma once

#include <cstddef>
#include <string>

#include "CustomData/CoordinateExpressionTree.h"

namespace Common::CoordinateExpressionData {

// Longer texts are refused unparsed: the parameter stores no more.
inline constexpr std::size_t kMaxExpressionLength = 255;
// Deeper nesting of brackets, calls and signs is refused, so the parser's
// recursion stays small enough for any host thread's stack.
inline constexpr int kMaxNestingDepth = 32;

// True when the whole text, apart from surrounding whitespace, is one expression;
// out then holds its tree. On false out holds nothing usable.
bool parseExpression(const std::string& text, Expression& out);

}  // namespace Common::CoordinateExpressionData
