/*
 * Simulates particles on the CPU and draws them as camera-facing quads. Update runs Simulate once
 * per frame: it ages and moves the living particles, removes expired ones, emits new ones while
 * playing, and finally reports collisions. Move records contacts in hits_, which DeliverCollisions
 * turns into messages and CollisionEvents exposes until the next step. Particle positions are
 * stored in world or local space according to simulationSpace, and WorldPosition hides the
 * difference from collision, bounds and drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/AssetCache.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& ParticleSystem::StaticType() {
    static const TypeInfo& type = DefineComponent<ParticleSystem, Renderer>(
        "ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
            t.Field("duration", &ParticleSystem::duration)
                .Field("looping", &ParticleSystem::looping)
                .Field("playOnAwake", &ParticleSystem::playOnAwake)
                .Field("startLifetime", &ParticleSystem::startLifetime)
                .Field("startSpeed", &ParticleSystem::startSpeed)
                .Field("startSize", &ParticleSystem::startSize)
                .Field("startColor", &ParticleSystem::startColor)
                .Field("gravityModifier", &ParticleSystem::gravityModifier)
                .Field("simulationSpace", &ParticleSystem::simulationSpace)
                .Field("maxParticles", &ParticleSystem::maxParticles)
                .Field("randomSeed", &ParticleSystem::randomSeed)
                .Field("rateOverTime", &ParticleSystem::rateOverTime)
                .Field("bursts", &ParticleSystem::bursts)
                .Field("shape", &ParticleSystem::shape)
                .Field("shapeRadius", &ParticleSystem::shapeRadius)
                .Field("shapeAngle", &ParticleSystem::shapeAngle)
                .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
                .Field("lifetimeStartColor", &ParticleSystem::lifetimeStartColor)
                .Field("lifetimeEndColor", &ParticleSystem::lifetimeEndColor)
                .Field("collision", &ParticleSystem::collision)
                .Field("collidesWith", &ParticleSystem::collidesWith)
                .Field("bounce", &ParticleSystem::bounce)
                .Field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
                .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
                .Method("Play", &ParticleSystem::Play)
                .Method("Clear", &ParticleSystem::Clear)
                .Method("Emit", &ParticleSystem::Emit);
        });
    return type;
}

// Built on first use and then shared by the systems that have no material of their own, so a
// change to it shows in all of them. The asset cache takes the material and texture; only a
// reference is kept here.
Material& ParticleSystem::DefaultMaterial() {
    static Material& material = []() -> Material& {
        constexpr int kSize = 32;
        std::vector<Color32> pixels;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The half-pixel offset samples pixel centres, so the image is symmetric: x = 0
                // gives -0.96875 and x = 31 gives 0.96875.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float fade = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // Smooth falloff of alpha from the centre to the edge: halfway out fade is 0.5,
                // giving 0.25 * 2 = 0.5. The slope is zero at both ends, so the edge shows no hard
                // ring, and the corners are fully transparent.
                pixels.push_back(
                    Color32(255, 255, 255, Color32::ToByte(fade * fade * (3 - 2 * fade))));
            }
        }
        auto& made = AssetCache::Process().Adopt(std::make_unique<Material>());
        made.name = "Default Particle";
        made.lit = false;
        made.transparent = true;
        auto& texture = AssetCache::Process().Adopt(std::make_unique<Texture>(Bitmap()));
        texture.SetPixels(kSize, kSize, pixels);
        texture.wrapMode = WrapMode::Clamp;
        made.mainTexture = Ref<Texture>(texture);
        return made;
    }();
    return material;
}

void ParticleSystem::Awake() {
    // A seed of 0 selects the fixed default seed, so such systems draw the same random sequence as
    // each other.
    random_.InitState(randomSeed ? randomSeed : Random::kDefaultSeed);
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    // Playing an already running system leaves its clock alone. Starting a stopped one rewinds the
    // clock and drops the emission remainder, but keeps particles that are still alive.
    if (!playing_) {
        playing_ = true;
        time_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    if (withChildren) {
        for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>()) {
            if (child != this) {
                // Passing false keeps a child from starting a search of its own below itself.
                child->Play(false);
            }
        }
    }
}

void ParticleSystem::Stop(bool clear) {
    // Only emission depends on this flag. Without clear, living particles go on moving and age out
    // normally.
    playing_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Also works while the system is stopped. Particles over the limit are dropped, not postponed:
// with 990 alive, a maximum of 1000 and a count of 50, ten are spawned.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    Vector3 position;
    Vector3 direction;
    if (shape == ParticleShape::Sphere) {
        direction = random_.onUnitSphere();
        // The position lies along the direction of flight, so particles move straight out from the
        // centre.
        position = direction * (shapeRadius * random_.value());
    } else {
        // Directions spread up to the half-angle about +z, from a disc of the radius.
        const Vector2 disc = random_.insideUnitCircle();
        // The clamp stops short of 90 degrees, where the tangent grows without bound. The same
        // disc point sets position and direction, so the lean grows towards the rim. At 45 degrees
        // spread is 1: a point at the rim leaves at 45 degrees, one halfway out at about 27, and
        // the centre goes straight along +z.
        const float spread = Mathf::Tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        position = Vector3(disc.x, disc.y, 0) * shapeRadius;
        direction = Vector3(disc.x * spread, disc.y * spread, 1).normalized();
    }
    // World particles are converted once at birth, so moving the object later leaves them behind.
    // Local ones stay relative to the object and follow it.
    if (simulationSpace == ParticleSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    Particle particle;
    particle.position = position;
    particle.velocity = direction * startSpeed;
    particle.lifetime = startLifetime;
    particle.size = startSize;
    particle.color = startColor;
    particles_.push_back(particle);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return simulationSpace == ParticleSpace::World ? particle.position
                                                   : transform().TransformPoint(particle.position);
}

void ParticleSystem::Move(Particle& particle, float seconds) {
    // Gravity is a world-space vector, so for local particles it is turned into the object's space
    // first; otherwise rotating the object would rotate the fall as well.
    Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    if (simulationSpace == ParticleSpace::Local) {
        gravity = transform().InverseTransformDirection(gravity);
    }
    particle.velocity += gravity * seconds;
    const Vector3 from = particle.position;
    // Uses the velocity already updated by this step's gravity. From rest with gravityModifier 1,
    // a step of 0.1 s gives a speed of 0.981 and a drop of 0.0981.
    particle.position += particle.velocity * seconds;
    if (!collision) {
        return;
    }
    // A throwaway particle that carries just the old position; WorldPosition reads no other field.
    const Vector3 worldFrom = WorldPosition({from, {}, 0, 0, 0, {}});
    const Vector3 worldTo = WorldPosition(particle);
    RaycastHit hit;
    // Tests the whole segment travelled in this step, so a fast particle does not jump over a thin
    // collider between two positions.
    if (!Physics::Linecast(worldFrom, worldTo, hit, static_cast<std::uint32_t>(collidesWith),
                           QueryTriggerInteraction::Ignore)) {
        return;
    }
    const Vector3 worldVelocity = simulationSpace == ParticleSpace::World
                                      ? particle.velocity
                                      : transform().TransformDirection(particle.velocity);
    if (hit.collider) {
        // Stored with the velocity before the bounce. Messages wait until the step ends, because a
        // handler may call Emit or Clear, which would invalidate the loop over particles_ that is
        // running now.
        hits_.push_back(
            {&hit.collider->sceneObject(), {hit.point, hit.normal, worldVelocity, hit.collider}});
    }
    // Reflect the normal part of the velocity, keeping `bounce` of it.
    const Vector3 normalPart = hit.normal * Vector3::Dot(worldVelocity, hit.normal);
    // Removes the part along the normal and adds it back reversed, scaled by bounce. Velocity (3,
    // -4, 0) on a floor with normal (0, 1, 0) and bounce 0.5 becomes (3, 2, 0); with bounce 0 it
    // slides on as (3, 0, 0).
    Vector3 bounced = worldVelocity - normalPart - normalPart * bounce;
    // Lifted slightly off the surface so the next step's line does not start on it. The travel
    // left over in this step is dropped.
    Vector3 rest = hit.point + hit.normal * 0.001f;
    if (simulationSpace == ParticleSpace::Local) {
        bounced = transform().InverseTransformDirection(bounced);
        rest = transform().InverseTransformPoint(rest);
    }
    particle.velocity = bounced;
    particle.position = rest;
    // The loss is a fraction of the full lifetime: 0.2 of a 5 s life adds 1 s of age. A loss of 1
    // ends the particle in this same step.
    particle.age += particle.lifetime * lifetimeLoss;
}

void ParticleSystem::Simulate(float seconds) {
    // Cleared before the early return, so a step of zero length reports no collisions from the
    // step before it.
    hits_.clear();
    if (seconds <= 0.0f) {
        return;
    }
    for (Particle& particle : particles_) {
        particle.age += seconds;
        Move(particle, seconds);
        if (colorOverLifetime) {
            // A zero lifetime would divide by zero, so it counts as fully aged. The result is
            // recomputed from the current startColor, replacing the colour stored at spawn.
            const float t = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
            particle.color = startColor * Color::Lerp(lifetimeStartColor, lifetimeEndColor, t);
        }
    }
    // Expired particles go after the move, so one may still hit something in its last step, and
    // before emission, so their places under maxParticles are free again. New particles first move
    // in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        const float before = time_;
        time_ += seconds;
        for (const ParticleBurst& burst : bursts) {
            // The window includes its start and excludes its end, so a burst exactly on the border
            // between two consecutive steps does not go off in both.
            if (burst.time >= before && burst.time < time_) {
                Emit(burst.count);
            }
        }
        // Carries the fraction of a particle over to later steps. At a rate of 50 and 1/60 s, the
        // first step reaches 0.83 and emits none; the second reaches 1.67, emits one and keeps
        // 0.67.
        emitDebt_ += rateOverTime * seconds;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (time_ >= duration) {
            if (looping) {
                time_ -= duration;
            } else {
                playing_ = false;
            }
        }
    }
    DeliverCollisions();
}

void ParticleSystem::DeliverCollisions() {
    if (!sendCollisionMessages || hits_.empty()) {
        return;
    }
    // Lists each object once, in order of first contact, so many particles hitting it in one step
    // cause one message. The details of each contact come from CollisionEvents.
    std::vector<SceneObject*> others;
    for (const Hit& hit : hits_) {
        if (std::find(others.begin(), others.end(), hit.object) == others.end()) {
            others.push_back(hit.object);
        }
    }
    SceneObject& self = sceneObject();
    for (SceneObject* other : others) {
        const auto notify = [](SceneObject& target, SceneObject& about) {
            // Handlers may add or remove components, so the loop runs over a list of handles made
            // beforehand and checks each one just before its call.
            std::vector<Ref<Component>> components;
            for (const auto& component : target.components()) {
                components.emplace_back(component.get());
            }
            for (const Ref<Component>& component : components) {
                if (component && component->isActiveAndEnabled()) {
                    Scene::Call(*component, "OnParticleCollision",
                                [&] { component->OnParticleCollision(about); });
                }
            }
        };
        // Both sides are told: this object's components about the other object, then the other's
        // about this one.
        notify(self, *other);
        notify(*other, self);
    }
}

// Covers the latest Simulate only and is filled even when sendCollisionMessages is off. The result
// is empty if no particle hit the object.
std::vector<ParticleCollisionEvent>
ParticleSystem::CollisionEvents(const SceneObject& other) const {
    std::vector<ParticleCollisionEvent> events;
    for (const Hit& hit : hits_) {
        if (hit.object == &other) {
            events.push_back(hit.event);
        }
    }
    return events;
}

Bounds ParticleSystem::bounds() const {
    // Starts as a point at the object, so the box has a valid place even with no particles.
    Bounds box(transform().position(), Vector3::zero());
    for (const Particle& particle : particles_) {
        box.Encapsulate(WorldPosition(particle));
    }
    box.Expand(startSize);
    return box;
}

void ParticleSystem::Submit(RenderQueue& queue, const Camera& camera) const {
    if (particles_.empty()) {
        return;
    }
    // The quads are spanned by this camera's axes, so they must be rebuilt for each camera. Sizes
    // are applied in world units, and scaling the object does not scale the quads.
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& particle : particles_) {
        const Vector3 centre = WorldPosition(particle);
        const Vector3 r = right * (particle.size * 0.5f);
        const Vector3 u = up * (particle.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({centre - r - u, {0, 0}, particle.color});
        vertices.push_back({centre + r - u, {1, 0}, particle.color});
        vertices.push_back({centre + r + u, {1, 1}, particle.color});
        vertices.push_back({centre - r + u, {0, 1}, particle.color});
        // Two triangles share the diagonal from the first to the third corner. The second particle
        // has base 4 and gets 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    queue.AddDynamic(vertices, indices, materials.empty() ? DefaultMaterial() : MaterialFor(0));
}

// A key that is absent leaves the value's present setting in place, and a non-object is reported
// without changing anything.
void JsonCodec<ParticleBurst>::Read(const nlohmann::json& json, ParticleBurst& value,
                                    ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected a burst {\"time\": s, \"count\": n}");
        return;
    }
    if (json.contains("time")) {
        ReadContext::Scope scope(context, "time");
        JsonCodec<float>::Read(json["time"], value.time, context);
    }
    if (json.contains("count")) {
        ReadContext::Scope scope(context, "count");
        JsonCodec<int>::Read(json["count"], value.count, context);
    }
}

nlohmann::json JsonCodec<ParticleBurst>::Write(const ParticleBurst& value, WriteContext&) {
    return {{"time", WriteFloat(value.time)}, {"count", value.count}};
}

} // namespace engine
