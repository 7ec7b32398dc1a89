#pragma once
// The names of the JSON vocabulary (platform/json/Json.h) without the library's body, for
// headers that only pass values along.
#include <nlohmann/json_fwd.hpp>

namespace lm {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace lm
