/*
 * Builds keyframe clips in code or from JSON and poses a transform hierarchy from them. Both
 * routes keep each key list in ascending time, which the binary search in Locate and the last-key
 * lookup in length() depend on. Loading goes through LoadAnimationAsset, which calls ReadClip for
 * a path not yet cached and throws if any problem was reported. Sampling then finds each curve's
 * bone by path, locates the surrounding keys and writes the blended local rotation and position
 * straight to the bone.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/anim/AnimationAssetFile.h"
#include "engine/core/AssetCache.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Index of the last key at or before `time`, and the fraction towards the next.
template <typename Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`; the one before it is the answer. With keys at 0, 1
    // and 3 and time 1.5, `next` is the key at 3, so the result is index 1 and fraction 0.5 / 2 =
    // 0.25. Among keys of equal time the last one wins.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    // Before the first key, fraction 0 holds that key. An empty list would also end here with
    // index 0, so callers must check for emptiness before indexing.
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

// Equal times are accepted, which lets a curve jump: sampling at that time takes the later key.
template <typename Key> bool IsAscending(const std::vector<Key>& keys, float time) {
    return time >= 0.0f && (keys.empty() || time >= keys.back().time);
}

template <typename Key> void RequireAscending(const std::vector<Key>& keys, float time) {
    if (!IsAscending(keys, time)) {
        throw std::invalid_argument("key time must be >= 0 and not before the previous key");
    }
}

// Keys {"time": seconds, "value": ...} of one curve member, in ascending time.
template <typename Key>
void ReadKeys(const nlohmann::json& curve, const char* member, std::vector<Key>& keys,
              ReadContext& context) {
    detail::ForEachElement(curve, member, context, [&](const nlohmann::json& json) {
        Key key;
        if (!detail::ExpectMembers(json, {"time", "value"}, "a key", context)) {
            return;
        }
        if (!json.contains("time") || !json.contains("value")) {
            context.Error("a key needs \"time\" and \"value\"");
            return;
        }
        detail::ReadMember(json, "time", key.time, context);
        detail::ReadMember(json, "value", key.value, context);
        // A rejected key is not stored, so the following keys are compared with the last accepted
        // one.
        if (!IsAscending(keys, key.time)) {
            ReadContext::Scope scope(context, "time");
            context.Error("key time must be >= 0 and not before the previous key");
            return;
        }
        keys.push_back(key);
    });
}

// Returns a clip even when the document has errors. The caller discards it by checking the
// context's problems, so a partly read clip never reaches the cache.
std::unique_ptr<AnimationClip> ReadClip(const nlohmann::json& document, ReadContext& context) {
    auto clip = std::make_unique<AnimationClip>();
    if (!detail::ExpectMembers(document, {"clip", "loop", "curves"}, "an animation clip",
                               context)) {
        return clip;
    }
    if (!document.contains("clip")) {
        context.Error("expected an animation clip {\"clip\": name, ...}");
    }
    detail::ReadMember(document, "clip", clip->name, context);
    detail::ReadMember(document, "loop", clip->loop, context);
    detail::ForEachElement(document, "curves", context, [&](const nlohmann::json& json) {
        BoneCurve curve;
        if (detail::ExpectMembers(json, {"path", "rotations", "positions"}, "a curve", context)) {
            detail::ReadMember(json, "path", curve.path, context);
            ReadKeys(json, "rotations", curve.rotations, context);
            ReadKeys(json, "positions", curve.positions, context);
        }
        clip->curves.push_back(std::move(curve));
    });
    return clip;
}
} // namespace

// The current AssetCache takes ownership. No path is remembered for the clip, so each call makes a
// new one even for a name used before.
Ref<AnimationClip> AnimationClip::Create(std::string name, bool loop) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = loop;
    return Ref<AnimationClip>(AssetCache::Current().Adopt(std::move(clip)));
}

Ref<AnimationClip> AnimationClip::Load(std::string_view assetPath) {
    return detail::LoadAnimationAsset<AnimationClip>(assetPath, ReadClip);
}

// Key times ascend, so the last key of each list is its latest. Rotations and positions may end at
// different times and the longer counts; a clip without keys gives 0. It is computed anew on each
// call.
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

// The reference points into `curves`, so adding another curve may invalidate it; use it at once
// and do not keep it.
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
        // Rotations and positions are sampled separately, each with its own keys. An empty list
        // leaves that part of the bone's pose as it was.
        if (!curve.rotations.empty()) {
            const auto [at, t] = Locate(curve.rotations, time);
            // At the last key `next` is clamped to the same index, so the blend has equal ends and
            // holds that key.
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

void JsonCodec<Ref<AnimationClip>>::Read(const nlohmann::json& json, Ref<AnimationClip>& value,
                                         ReadContext& context) {
    detail::ReadAssetReference(json, value, context, &AnimationClip::Load, "an animation clip");
}

nlohmann::json JsonCodec<Ref<AnimationClip>>::Write(const Ref<AnimationClip>& value,
                                                    WriteContext&) {
    // A clip made in code has a null description unless one was set, so it is written the same way
    // as no clip.
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
