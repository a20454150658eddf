// The tree of a parsed coordinate expression: a formula of the point (x, y, z), the
// time t and eight user values A to H. Evaluation walks the tree by virtual calls
// and allocates nothing.
#pragma once

#include <array>
#include <memory>
#include <utility>

namespace Common::CoordinateExpressionData {

// The values of A, B, C, D, E, F, G, H in this order.
using Variables = std::array<double, 8>;

class AbstractExpression {
public:
    virtual ~AbstractExpression() = default;
    virtual double evaluate(double x, double y, double z, double t, const Variables& variables) const = 0;
};

using UnaryFunction = double (*)(double);
using BinaryFunction = double (*)(double, double);

// What callers hold: the root of a tree, shared by copies. Evaluate it only after a
// successful parse (an empty handle evaluates to 0).
class Expression : public AbstractExpression {
public:
    Expression() = default;
    explicit Expression(std::shared_ptr<const AbstractExpression> root) : root_(std::move(root)) {}

    double evaluate(double x, double y, double z, double t, const Variables& variables) const override;
    const std::shared_ptr<const AbstractExpression>& root() const { return root_; }

private:
    std::shared_ptr<const AbstractExpression> root_;
};

class ConstantExpression : public AbstractExpression {
public:
    explicit ConstantExpression(double value) : value_(value) {}
    double evaluate(double, double, double, double, const Variables&) const override { return value_; }

private:
    double value_;
};

// 'x', 'y', 'z', 't' and 'A' to 'H'; any other name is 0.
class VariableExpression : public AbstractExpression {
public:
    explicit VariableExpression(char name) : name_(name) {}
    double evaluate(double x, double y, double z, double t, const Variables& variables) const override;

private:
    char name_;
};

class MathConstantExpression : public AbstractExpression {
public:
    explicit MathConstantExpression(double value) : value_(value) {}
    double evaluate(double, double, double, double, const Variables&) const override { return value_; }

private:
    double value_;
};

// Signs and operators are told apart from function calls by type only.
enum class NodeKind { Operator, Function };

// A sign or a one-argument function applied to one child.
template <NodeKind Kind>
class UnaryNode : public AbstractExpression {
public:
    UnaryNode(UnaryFunction function, Expression child) : function_(function), child_(std::move(child)) {}
    double evaluate(double x, double y, double z, double t, const Variables& variables) const override {
        return function_(child_.evaluate(x, y, z, t, variables));
    }

private:
    UnaryFunction function_;
    Expression child_;
};

// An operator or a two-argument function; the left child is evaluated first.
template <NodeKind Kind>
class BinaryNode : public AbstractExpression {
public:
    BinaryNode(BinaryFunction function, Expression left, Expression right)
        : function_(function), left_(std::move(left)), right_(std::move(right)) {}
    double evaluate(double x, double y, double z, double t, const Variables& variables) const override {
        const double left = left_.evaluate(x, y, z, t, variables);
        return function_(left, right_.evaluate(x, y, z, t, variables));
    }

private:
    BinaryFunction function_;
    Expression left_;
    Expression right_;
};

using UnaryExpression = UnaryNode<NodeKind::Operator>;
using UnaryFunctionExpression = UnaryNode<NodeKind::Function>;
using BinaryExpression = BinaryNode<NodeKind::Operator>;
using BinaryFunctionExpression = BinaryNode<NodeKind::Function>;

}  // namespace Common::CoordinateExpressionData
