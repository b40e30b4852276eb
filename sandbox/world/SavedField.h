#pragma once
// A saved field: every registered thing (template, pose, the pose and
// velocity of each of its bodies, frozen, alive, intact) and the camera, as
// a JSON document {"format": "sandbox-field", "version": 1, ...}. Reading
// checks the whole document first and throws SavedFieldError naming the
// first problem and where it is, so a damaged or foreign file changes nothing.

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "sandbox/world/TypeRagdoll.h"

namespace engine {
class Camera;
}

namespace sandbox {

class SceneObjects;

class SavedFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SavedBody {
    std::vector<int> path; // child indices from the thing's root
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 velocity;        // m/s
    engine::Vector3 angularVelocity; // rad/s
};

struct SavedThing {
    std::string templatePath; // assets-relative, as the creators know it
    bool unit = false;
    TypeRagdoll kind = TypeRagdoll::None; // characters only
    bool alive = true;                    // characters only
    bool frozen = false;                  // props only
    bool intact = true;                   // breakable props only
    engine::Vector3 position;             // the root's
    engine::Quaternion rotation;
    std::vector<SavedBody> bodies;
};

struct SavedField {
    static constexpr const char* kFormat = "sandbox-field";
    static constexpr int kVersion = 1;

    std::string savedAt; // local time, "YYYY-MM-DD HH:MM"
    engine::Vector3 cameraPosition;
    float cameraFov = 60.0f; // degrees
    std::vector<SavedThing> things;

    // The registry's things in list order, and the camera (if any).
    static SavedField Capture(const SceneObjects& registry, const engine::Camera* camera);
    nlohmann::json ToJson() const;
    static SavedField FromJson(const nlohmann::json& document);
};

} // namespace sandbox
