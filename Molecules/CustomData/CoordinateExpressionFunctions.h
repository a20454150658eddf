// The operators, functions and constants of the coordinate-expression language,
// looked up by the names the grammar matched.
#pragma once

#include <string>

#include "CustomData/CoordinateExpressionTree.h"

namespace Common::CoordinateExpressionData {

// '-' negates (the sign bit flips, for 0 and NaN too); any other sign is the identity.
UnaryFunction signFunction(char sign);
// '*', '/', '-'; any other operator adds.
BinaryFunction operatorFunction(char op);
// "sin" ... "floor"; null for an unknown name.
UnaryFunction unaryFunction(const std::string& name);
// "atan2", "pow", "fmod", "min", "max", "rand"; null for an unknown name.
BinaryFunction binaryFunction(const std::string& name);
// pi for "pi", e for any other name.
double mathConstant(const std::string& name);

}  // namespace Common::CoordinateExpressionData
