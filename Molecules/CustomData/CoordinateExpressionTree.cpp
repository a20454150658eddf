/*
 * Evaluates the tree's two out-of-line nodes: the handle, which forwards to its shared root, and a
 * named variable, which maps to the point, the time or one of the A to H slots.
 */
#include "CustomData/CoordinateExpressionTree.h"

#include <cstddef>

namespace Common::CoordinateExpressionData {

double Expression::evaluate(double x, double y, double z, double t, const Variables& variables) const {
    // An empty handle, as after a failed parse, yields 0 instead of dereferencing null.
    return root_ ? root_->evaluate(x, y, z, t, variables) : 0.0;
}

double VariableExpression::evaluate(double x, double y, double z, double t, const Variables& variables) const {
    switch (name_) {
        case 'x':
            return x;
        case 'y':
            return y;
        case 'z':
            return z;
        case 't':
            return t;
        default:
            // 'A' maps to index 0 and 'H' to 7, the last of the eight Variables slots.
            if (name_ >= 'A' && name_ <= 'H') return variables[static_cast<std::size_t>(name_ - 'A')];
            return 0.0;
    }
}

}  // namespace Common::CoordinateExpressionData
