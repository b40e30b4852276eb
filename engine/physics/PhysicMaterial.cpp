/*
 * Keeps a process-wide table of surface materials by name and mixes two surfaces' values for a
 * contact. Lookups fall back to a built-in material that lives outside the table, so clearing the
 * table doesn't affect it.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace engine {
namespace {

// Built on first use; std::less<> lets Find search with a string_view without making a string.
std::map<std::string, PhysicMaterial, std::less<>>& Registry() {
    static std::map<std::string, PhysicMaterial, std::less<>> registry;
    return registry;
}

void CheckCoefficient(float value, const char* name) {
    // NaN < 0 is false, so NaN needs the isfinite test.
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(std::string(name) + " must be finite and >= 0");
    }
}

} // namespace

void PhysicMaterial::Register(const PhysicMaterial& material) {
    if (material.name.empty()) {
        throw std::invalid_argument("material.name must not be empty");
    }
    CheckCoefficient(material.dynamicFriction, "dynamicFriction");
    CheckCoefficient(material.staticFriction, "staticFriction");
    CheckCoefficient(material.bounciness, "bounciness");
    // Reached only after every check passes, so a rejected material leaves the table unchanged.
    Registry()[material.name] = material;
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material{"Default"};
    return material;
}

const PhysicMaterial& PhysicMaterial::Find(std::string_view name) {
    const auto& registry = Registry();
    const auto found = registry.find(name);
    return found == registry.end() ? Default() : found->second;
}

// References that Find returned from the table dangle after this.
void PhysicMaterial::ClearRegistry() {
    Registry().clear();
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA,
                              PhysicMaterialCombine modeB) {
    // The enum's order is the priority: Average with Multiply gives Multiply, so 0.6 and 0.5
    // combine to 0.3.
    switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average:
        return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    }
    return a;
}

} // namespace engine
