/*
 * Adds up frame time for the projectile on the same object and disposes of it when the countdown
 * is reached. It does not look at the dispose type, so it limits the flight whichever contacts are
 * set to end it.
 */
#include "sandbox/weapons/projectiles/ProjectileDisposeTimer.h"

#include <stdexcept>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& ProjectileDisposeTimer::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ProjectileDisposeTimer, Component>(
            "Code.Source.Lessons.ProjectileDisposeTimer",
            [](engine::TypeBuilder<ProjectileDisposeTimer>& t) {
                t.Field("_countdown", &ProjectileDisposeTimer::_countdown)
                    .Field("_projectile", &ProjectileDisposeTimer::_projectile)
                    .Field("_elapsedTime", &ProjectileDisposeTimer::_elapsedTime);
            });
    return type;
}

void ProjectileDisposeTimer::Awake() {
    _projectile = GetComponent<Projectile>();
    if (!_projectile) {
        throw std::logic_error("ProjectileDisposeTimer on \"" + name() +
                               "\" has no Projectile on its object");
    }
}

void ProjectileDisposeTimer::Update() {
    Projectile* projectile = _projectile.get();
    // Once the projectile is disposed of, the count stops.
    if (projectile == nullptr || projectile->IsProjectileDisposed()) {
        return;
    }
    _elapsedTime += engine::Time::deltaTime();
    // The end falls on a frame, so it can overshoot: 14.99 s plus a 0.02 s frame gives 15.01 and
    // disposes. A countdown of zero or less ends the flight on the first Update.
    if (_elapsedTime >= _countdown) {
        projectile->DisposeProjectile();
    }
}

} // namespace sandbox::Code::Source::Lessons
