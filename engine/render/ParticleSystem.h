#pragma once
// A simple particle effect: particles born from a sphere or cone shape at a
// steady rate and in timed bursts, living `startLifetime` seconds, moving at
// `startSpeed` under scaled gravity, fading through a two-colour gradient and
// drawn as camera-facing quads. With collisions on, each particle's step is a
// line cast against the world's colliders: a hit bounces the particle and
// raises OnParticleCollision on this object (other = the object hit) and on
// the object hit (other = this one); CollisionEvents(other) gives the
// intersections of the frame. Deterministic for a given randomSeed and dt.

#include <cstdint>
#include <vector>

#include "engine/core/math/Random.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Renderer.h"

namespace engine {

class Collider;

enum class ParticleShape { Sphere, Cone };
enum class ParticleSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 10;
};

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity; // metres per second, simulation space
    float age = 0.0f; // seconds
    float lifetime = 1.0f;
    float size = 1.0f; // metres
    Color color = Color::white();
};

struct ParticleCollisionEvent {
    Vector3 intersection; // world
    Vector3 normal;       // world, facing the particle
    Vector3 velocity;     // world, before the bounce
    Collider* collider = nullptr;
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem, Renderer)
public:
    // Main.
    float duration = 5.0f; // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f; // seconds
    float startSpeed = 5.0f;    // metres per second
    float startSize = 1.0f;     // metres
    Color startColor = Color::white();
    float gravityModifier = 0.0f; // times the physics gravity (0, -9.81, 0)
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0; // 0 uses a fixed default seed
    // Emission.
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape (about the object's +z for the cone).
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f; // metres
    float shapeAngle = 25.0f; // degrees, cone half-angle
    // Colour over lifetime (multiplies the start colour).
    bool colorOverLifetime = false;
    Color lifetimeStartColor = Color::white();
    Color lifetimeEndColor = Color(1, 1, 1, 0);
    // Collision.
    bool collision = false;
    int collidesWith = -1;     // layer mask
    float bounce = 0.5f;       // kept fraction of the normal speed
    float lifetimeLoss = 0.0f; // fraction of the lifetime lost per hit
    bool sendCollisionMessages = true;

    // Starts this system and, with `withChildren`, every system below it, so
    // that an effect built of layers (flash, fireball, smoke) plays as one.
    void Play(bool withChildren = true);
    void Stop(bool clear = false); // stops emitting; live particles finish unless cleared
    void Clear();
    void Emit(int count);
    // Advances by `seconds` now (the Update hook calls it with deltaTime).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; } // seconds into the current cycle
    Vector3 WorldPosition(const Particle& particle) const;
    // Intersections with `other` found in the last simulated step.
    std::vector<ParticleCollisionEvent> CollisionEvents(const SceneObject& other) const;

    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Camera& camera) const override;

    // The soft round unlit, alpha-blended material particles draw with by default.
    static Material& DefaultMaterial();

    void Awake() override;
    void Update() override;

private:
    struct Hit {
        SceneObject* object;
        ParticleCollisionEvent event;
    };
    void Spawn();
    void Move(Particle& particle, float seconds);
    void DeliverCollisions();

    std::vector<Particle> particles_;
    std::vector<Hit> hits_;
    Random::Stream random_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f; // fractional particles owed by the rate
    bool playing_ = false;
};

template <> struct JsonCodec<ParticleBurst> {
    static void Read(const nlohmann::json& json, ParticleBurst& value, ReadContext& context);
    static nlohmann::json Write(const ParticleBurst& value, WriteContext& context);
};

} // namespace engine

template <> struct engine::EnumMembers<engine::ParticleShape> {
    static constexpr EnumMember<engine::ParticleShape> list[] = {
        {"Sphere", engine::ParticleShape::Sphere}, {"Cone", engine::ParticleShape::Cone}};
};

template <> struct engine::EnumMembers<engine::ParticleSpace> {
    static constexpr EnumMember<engine::ParticleSpace> list[] = {
        {"Local", engine::ParticleSpace::Local}, {"World", engine::ParticleSpace::World}};
};
