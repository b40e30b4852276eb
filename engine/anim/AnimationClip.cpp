#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/AssetCache.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Index of the last key at or before `time`, and the fraction towards the next.
template <typename Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) {
        return {0, 0.0f};
    }
    const std::size_t at = static_cast<std::size_t>(next - keys.begin()) - 1;
    if (next == keys.end()) {
        return {at, 0.0f};
    }
    const float span = next->time - keys[at].time;
    return {at, span > 0.0f ? (time - keys[at].time) / span : 0.0f};
}

template <typename Key> void RequireAscending(const std::vector<Key>& keys, float time) {
    if (!(time >= 0.0f) || (!keys.empty() && time < keys.back().time)) {
        throw std::invalid_argument("key time must be >= 0 and not before the previous key");
    }
}
} // namespace

Ref<AnimationClip> AnimationClip::Create(std::string name, bool loop) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = loop;
    return Ref<AnimationClip>(AssetCache::Current().Adopt(std::move(clip)));
}

float AnimationClip::length() const {
    float length = 0.0f;
    for (const BoneCurve& curve : curves) {
        if (!curve.rotations.empty()) {
            length = std::max(length, curve.rotations.back().time);
        }
        if (!curve.positions.empty()) {
            length = std::max(length, curve.positions.back().time);
        }
    }
    return length;
}

BoneCurve& AnimationClip::Curve(const std::string& path) {
    auto found = std::find_if(curves.begin(), curves.end(),
                              [&](const BoneCurve& c) { return c.path == path; });
    if (found != curves.end()) {
        return *found;
    }
    curves.push_back(BoneCurve{path, {}, {}});
    return curves.back();
}

AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time,
                                             const Quaternion& rotation) {
    BoneCurve& curve = Curve(path);
    RequireAscending(curve.rotations, time);
    curve.rotations.push_back(RotationKey{time, rotation});
    return *this;
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time,
                                             const Vector3& position) {
    BoneCurve& curve = Curve(path);
    RequireAscending(curve.positions, time);
    curve.positions.push_back(PositionKey{time, position});
    return *this;
}

void AnimationClip::SampleAnimation(Transform& root, float time) const {
    for (const BoneCurve& curve : curves) {
        Transform* bone = curve.path.empty() ? &root : root.Find(curve.path);
        if (!bone) {
            continue;
        }
        if (!curve.rotations.empty()) {
            const auto [at, t] = Locate(curve.rotations, time);
            const std::size_t next = std::min(at + 1, curve.rotations.size() - 1);
            bone->SetLocalRotation(
                Quaternion::Slerp(curve.rotations[at].value, curve.rotations[next].value, t));
        }
        if (!curve.positions.empty()) {
            const auto [at, t] = Locate(curve.positions, time);
            const std::size_t next = std::min(at + 1, curve.positions.size() - 1);
            bone->SetLocalPosition(
                Vector3::Lerp(curve.positions[at].value, curve.positions[next].value, t));
        }
    }
}

} // namespace engine
