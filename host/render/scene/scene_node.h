// Typed, path-aware reading of a JSON document: every failure is a SceneError that
// names the place in the file.
#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Render {

class SceneNode {
   public:
    SceneNode(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

    const nlohmann::json& json() const { return value_; }
    const std::string& path() const { return path_; }

    // Members of an object; refuses members whose key is not listed.
    SceneNode member(const char* key) const;
    std::optional<SceneNode> optionalMember(const char* key) const;
    void allowOnly(std::initializer_list<const char*> keys) const;
    // Calls visit(key, node) for every member of an object; the node's path quotes the
    // key when quoteKeys is set.
    void forEachMember(bool quoteKeys, const std::function<void(const std::string&, const SceneNode&)>& visit) const;
    // Elements of an array.
    std::vector<SceneNode> elements() const;

    double number() const;  // finite
    double number(double min, double max) const;
    long integer(long min, long max) const;
    bool boolean() const;
    std::string text() const;

    [[noreturn]] void fail(const std::string& reason) const;

   private:
    void expectObject() const;
    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace Render
