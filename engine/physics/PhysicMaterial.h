#pragma once
// Surface properties of a collider, looked up by name. The material of a
// contact combines both sides' values by the stronger combine mode of the two
// (Average < Minimum < Multiply < Maximum).

#include <string>
#include <string_view>

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f; // sliding friction coefficient, >= 0
    float staticFriction = 0.6f;  // kept for scene files; Bullet has one friction coefficient
    float bounciness = 0.0f;      // restitution, 0..1
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Adds or replaces the material of that name; throws for an empty name or
    // negative or non-finite values.
    static void Register(const PhysicMaterial& material);
    // The named material; the default material for "" or an unknown name.
    static const PhysicMaterial& Find(std::string_view name);
    static const PhysicMaterial& Default();
    static void ClearRegistry();

    static float Combine(float a, float b, PhysicMaterialCombine modeA,
                         PhysicMaterialCombine modeB);
};

} // namespace engine
