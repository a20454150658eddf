// A scene file's text read as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Render {

// The document; a text that is no JSON throws SceneError at "/" with the reader's reason, what it read last shown as
// every text of a scene is (escaped, by its start when long): a string of bytes that are no UTF-8 is no JSON.
nlohmann::json parseJson(const std::string& text);

}  // namespace Render
