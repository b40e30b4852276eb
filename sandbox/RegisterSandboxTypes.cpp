/*
 * Registers the sandbox's component types with the engine's reflection by calling StaticType() on
 * one after another. The calls are made for their side effect: as AdsStarter shows, the first call
 * runs DefineComponent and keeps the result in a function-local static, and later calls return
 * that same result. The returned references are therefore dropped here. Run this before building a
 * scene that names these types, as the scene fuzzer does through a static of its own.
 */
#include "sandbox/RegisterSandboxTypes.h"

#include "engine/RegisterEngineTypes.h"
#include "sandbox/ads/AdsStarter.h"
#include "sandbox/ads/UICanvasAdsAlert.h"
#include "sandbox/analytics/AnalyticsStarter.h"
#include "sandbox/attack/DamageableLesson.h"
#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/attack/FastOverlapLessonWithAttack.h"
#include "sandbox/attack/InvokeAttackByInput.h"
#include "sandbox/attack/OverlapAttackLesson.h"
#include "sandbox/attack/PlayerUnit.h"
#include "sandbox/attack/RaycastAttackLesson.h"
#include "sandbox/attack/RaycastAttackLesson2D.h"
#include "sandbox/attack/ScreenPointToRayAttack.h"
#include "sandbox/attack/SkinnedMeshRendererAttachment.h"
#include "sandbox/batch/ColliderOperations.h"
#include "sandbox/batch/RagdollOperations.h"
#include "sandbox/batch/RigidbodyArrayOperations.h"
#include "sandbox/interface/FaceUI.h"
#include "sandbox/interface/ScreenAutoScaler.h"
#include "sandbox/interface/UICanvasHUD.h"
#include "sandbox/interface/UICard.h"
#include "sandbox/interface/UICardObject.h"
#include "sandbox/interface/UICardObjects.h"
#include "sandbox/interface/UICardPanel.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/interface/UIObjectController.h"
#include "sandbox/interface/UIPanel.h"
#include "sandbox/interface/UIPanelObjects.h"
#include "sandbox/interface/UIPanelPilkin.h"
#include "sandbox/interface/UIPanelToggleMover.h"
#include "sandbox/interface/UISaveSlots.h"
#include "sandbox/interface/UITimeControls.h"
#include "sandbox/interface/UIUnitControll.h"
#include "sandbox/utils/FpsCounter.h"
#include "sandbox/weapons/ExplosionBomb.h"
#include "sandbox/weapons/Granate.h"
#include "sandbox/weapons/Mine.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/weapons/projectiles/CollisionScanProjectile.h"
#include "sandbox/weapons/projectiles/ExplosiveProjectile.h"
#include "sandbox/weapons/projectiles/Projectile.h"
#include "sandbox/weapons/projectiles/ProjectileAttackLesson.h"
#include "sandbox/weapons/projectiles/ProjectileDisposeTimer.h"
#include "sandbox/weapons/projectiles/ProjectileEnemyTrigger.h"
#include "sandbox/weapons/projectiles/ProjectileRocket.h"
#include "sandbox/weapons/projectiles/Revolver.h"
#include "sandbox/world/CameraHandler.h"
#include "sandbox/world/ConfigObjectsCount.h"
#include "sandbox/world/DummyMover.h"
#include "sandbox/world/FortressElementReference.h"
#include "sandbox/world/IdleSway.h"
#include "sandbox/world/InstantiaterObjectInPoint.h"
#include "sandbox/world/InstantiaterUnitInPoint.h"
#include "sandbox/world/ObjectComponent.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectCreator.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectParentPosition.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/PlayfieldSeed.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/RagdollComponent.h"
#include "sandbox/world/RagdollComponentAdder.h"
#include "sandbox/world/RagdollCreator.h"
#include "sandbox/world/RagdollPosition.h"
#include "sandbox/world/SC_DragRigidbody.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/SkeletonDisconnector.h"
#include "sandbox/world/SkeletonPilkin.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

// A new component needs its header above and a call here; otherwise its definition waits until
// something else first calls its StaticType().
void RegisterSandboxTypes() {
    // The abstract base of the weapon behaviours is defined with a null factory, so its type is
    // known but no object can be made from it. Concrete attacks such as
    // FastOverlapLessonWithAttack name it as their base in their own definitions.
    Code::Source::Lessons::AttackBehaviour::StaticType();
    // The registered name carries the dotted path, here "Code.Source.Lessons.DamageableLesson",
    // not just the class name.
    Code::Source::Lessons::DamageableLesson::StaticType();
    Code::Source::Lessons::EnemyUnit::StaticType();
    Code::Source::Lessons::FastOverlapLessonWithAttack::StaticType();
    Code::Source::Lessons::InvokeAttackByInput::StaticType();
    Code::Source::Lessons::OverlapAttackLesson::StaticType();
    Code::Source::Lessons::PlayerUnit::StaticType();
    Code::Source::Lessons::RaycastAttackLesson::StaticType();
    Code::Source::Lessons::RaycastAttackLesson2D::StaticType();
    Code::Source::Lessons::ScreenPointToRayAttack::StaticType();
    Code::Source::Lessons::SkinnedMeshRendererAttachment::StaticType();
    // This is the base of EnemyUnit, which is already defined above, so the list does not run from
    // base to derived. It is also a different class from the sandbox::Unit registered further
    // down.
    Code::Source::Lessons::Unit::StaticType();
    // The engine's types come after the lesson types, although some of those have engine bases:
    // AttackBehaviour names engine::Behaviour and DamageableLesson names engine::Component. Their
    // definitions therefore cannot count on this call having run first.
    engine::RegisterEngineTypes();
    UICardObject::StaticType();
    UICardObjects::StaticType();
    UICanvasHUD::StaticType();
    UIPanel::StaticType();
    UIPanelObjects::StaticType();
    UIPanelPilkin::StaticType();
    UIPanelToggleMover::StaticType();
    UISaveSlots::StaticType();
    UITimeControls::StaticType();
    InstantiaterObjectInPoint::StaticType();
    InstantiaterUnitInPoint::StaticType();
    ObjectCreator::StaticType();
    RagdollCreator::StaticType();
    // This type and the two after it are registered under plain names, such as "AdsStarter",
    // without the dotted path that the lesson types use.
    AdsStarter::StaticType();
    AnalyticsStarter::StaticType();
    UICanvasAdsAlert::StaticType();
    CameraHandler::StaticType();
    ConfigObjectsCount::StaticType();
    DummyMover::StaticType();
    FaceUI::StaticType();
    // ScreenAutoScaler and FpsCounter sit one level deeper, under sandbox::UI and sandbox::Utils,
    // so they need a prefix here.
    UI::ScreenAutoScaler::StaticType();
    Utils::FpsCounter::StaticType();
    FortressElementReference::StaticType();
    IdleSway::StaticType();
    ObjectComponent::StaticType();
    ObjectController::StaticType();
    ObjectDestroyer::StaticType();
    ObjectParentPosition::StaticType();
    RigidbodyArrayOperations::StaticType();
    UIMenu::StaticType();
    UIObjectController::StaticType();
    UIUnitControll::StaticType();
    ObjectsLimeter::StaticType();
    PlayfieldSeed::StaticType();
    SC_DragRigidbody::StaticType();
    SceneObjects::StaticType();
    ColliderOperations::StaticType();
    RagdollOperations::StaticType();
    Ragdoll::StaticType();
    RagdollComponent::StaticType();
    RagdollComponentAdder::StaticType();
    RagdollPosition::StaticType();
    SkeletonDisconnector::StaticType();
    SkeletonPilkin::StaticType();
    // Unqualified, this means sandbox::Unit; the lesson class of the same name is reached only
    // through its longer path.
    Unit::StaticType();
    ExplosionBomb::StaticType();
    Granate::StaticType();
    Mine::StaticType();
    Underminer::StaticType();
    // The projectile headers share a folder but not a namespace: these six classes live in
    // Code::Source::Lessons, while ProjectileRocket and Revolver are directly in sandbox.
    Code::Source::Lessons::Projectile::StaticType();
    Code::Source::Lessons::CollisionScanProjectile::StaticType();
    Code::Source::Lessons::ExplosiveProjectile::StaticType();
    Code::Source::Lessons::ProjectileAttackLesson::StaticType();
    Code::Source::Lessons::ProjectileDisposeTimer::StaticType();
    Code::Source::Lessons::ProjectileEnemyTrigger::StaticType();
    ProjectileRocket::StaticType();
    Revolver::StaticType();
}

} // namespace sandbox
