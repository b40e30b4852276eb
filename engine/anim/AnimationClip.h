#pragma once
// Keyframed bone rotations and positions over time. A curve names its bone by
// a path of child names below the animated root ("" is the root itself);
// sampling interpolates between keys (spherically for rotations) and holds
// the first and last keys outside them. Clips come from code or from a JSON
// file (see Load).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/JsonCodec.h"

namespace engine {

class Transform;

struct RotationKey {
    float time = 0.0f; // seconds
    Quaternion value;  // local rotation
};

struct PositionKey {
    float time = 0.0f; // seconds
    Vector3 value;     // local position, metres
};

struct BoneCurve {
    std::string path;
    std::vector<RotationKey> rotations; // ascending times
    std::vector<PositionKey> positions; // ascending times
};

class AnimationClip final : public Object {
public:
    std::string name;
    bool loop = true;
    std::vector<BoneCurve> curves;

    // A clip owned for the rest of the process.
    static Ref<AnimationClip> Create(std::string name, bool loop = true);
    // The clip file at an assets-relative path, cached; throws SceneFileError:
    //  {"clip": "Wave", "loop": true, "curves": [{"path": "Arm",
    //    "rotations": [{"time": 0, "value": [x, y, z, w] or {"euler": [x, y, z]}}],
    //    "positions": [{"time": 0, "value": [x, y, z]}]}]}
    static Ref<AnimationClip> Load(std::string_view assetPath);

    // Seconds: the time of the last key of any curve.
    float length() const;
    // Adds keys to the curve of `path` (created on first use); keys must come
    // in ascending time (std::invalid_argument otherwise).
    AnimationClip& AddRotationKey(const std::string& path, float time, const Quaternion& rotation);
    AnimationClip& AddPositionKey(const std::string& path, float time, const Vector3& position);
    // Poses the bones below `root` as at `time` seconds (bones not found are skipped).
    void SampleAnimation(Transform& root, float time) const;

    // How files name it ({"asset": path}; null for a clip made in code).
    const nlohmann::json& description() const { return description_; }
    void SetDescription(nlohmann::json description) { description_ = std::move(description); }

private:
    BoneCurve& Curve(const std::string& path);

    nlohmann::json description_;
};

// {"asset": "anim/wave.json"}; null for none.
template <> struct JsonCodec<Ref<AnimationClip>> {
    static void Read(const nlohmann::json& json, Ref<AnimationClip>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<AnimationClip>& value, WriteContext& context);
};

} // namespace engine
