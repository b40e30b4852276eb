#pragma once
// How the state dump writes engine values: floats in their shortest form.

#include <nlohmann/json.hpp>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace sandbox::app {

nlohmann::json WriteVector(const engine::Vector3& v);
nlohmann::json WriteColour(const engine::Color& c);

} // namespace sandbox::app
