/*
 * Reads a JSON scene document through nodes that pair a value with its path in the file, so that
 * any failed type or shape check throws a SceneError carrying that path. Child nodes extend the
 * parent's path with an object key (escaped or quoted) or an array index. A node keeps a reference
 * to its JSON value, so the parsed document must outlive every node taken from it.
 */
#include "scene_node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene_error.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

// Drops the root "/" before appending, so children of the root read "/layers" and not "//layers",
// while "/layers" with key "1" gives "/layers/1".
std::string childPath(const std::string& parent, const std::string& key) {
    return (parent == "/" ? "" : parent) + "/" + key;
}

// Trims the six fixed decimals of std::to_string: 0.5 gives "0.500000", then "0.5"; 100 gives
// "100.000000", then "100." and finally "100".
std::string formatNumber(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void SceneNode::fail(const std::string& reason) const { throw SceneError(path_, reason); }

void SceneNode::expectObject() const {
    if (!value_.is_object()) fail("expected an object");
}

SceneNode SceneNode::member(const char* key) const {
    auto found = optionalMember(key);
    if (!found) fail(std::string("missing \"") + key + "\"");
    return *found;
}

std::optional<SceneNode> SceneNode::optionalMember(const char* key) const {
    expectObject();
    auto it = value_.find(key);
    if (it == value_.end()) return std::nullopt;
    return SceneNode(*it, childPath(path_, key));
}

// The first member whose key is not listed fails, and the fault names that member's own path with
// its key escaped, not the object's path.
void SceneNode::allowOnly(std::initializer_list<const char*> keys) const {
    expectObject();
    for (const auto& item : value_.items()) {
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; });
        if (!known) SceneNode(item.value(), childPath(path_, Sim::escapedText(item.key()))).fail("unknown key");
    }
}

void SceneNode::forEachMember(bool quoteKeys,
                              const std::function<void(const std::string&, const SceneNode&)>& visit) const {
    expectObject();
    for (const auto& item : value_.items()) {
        const std::string shown = quoteKeys ? Sim::quotedText(item.key()) : Sim::escapedText(item.key());
        visit(item.key(), SceneNode(item.value(), childPath(path_, shown)));
    }
}

std::vector<SceneNode> SceneNode::elements() const {
    if (!value_.is_array()) fail("expected a list");
    std::vector<SceneNode> nodes;
    for (size_t i = 0; i < value_.size(); ++i) nodes.emplace_back(value_[i], childPath(path_, std::to_string(i)));
    return nodes;
}

double SceneNode::number() const {
    if (!value_.is_number()) fail("expected a number");
    const double v = value_.get<double>();
    if (!std::isfinite(v)) fail("expected a finite number");
    return v;
}

double SceneNode::number(double min, double max) const {
    const double v = number();
    if (v < min || v > max) fail("expected a number from " + formatNumber(min) + " to " + formatNumber(max));
    return v;
}

// Fractions are refused before the range is checked, so 2.5 reports "expected a whole number" even
// when it lies within range.
long SceneNode::integer(long min, long max) const {
    const double v = number();
    if (v != std::floor(v)) fail("expected a whole number");
    if (v < min || v > max) fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<long>(v);
}

bool SceneNode::boolean() const {
    if (!value_.is_boolean()) fail("expected true or false");
    return value_.get<bool>();
}

std::string SceneNode::text() const {
    if (!value_.is_string()) fail("expected a text");
    return value_.get<std::string>();
}

}  // namespace Render
