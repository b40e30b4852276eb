/*
 * Moves an object between its home parent and the sender that picked it up. Start records the home
 * and listens to the receiver, whose perform event leads to PickUp; Drop reverses it. Both change
 * the parent with the world pose kept and use SetCarried to switch the body's physics, and
 * carrier_ alone decides whether the object counts as carried.
 */
#include "toolkit/character/ObjectPickupController.h"

#include <stdexcept>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/InteractionSenderController.h"

namespace toolkit {

const engine::TypeInfo& ObjectPickupController::StaticType() {
    using C = ObjectPickupController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "ObjectPickupController", [](engine::TypeBuilder<C>& t) {
            t.Property("carrier", &C::carrier)
                .Property("IsCarried", &C::IsCarried)
                .Method("Drop", &C::Drop);
        });
    return type;
}

void ObjectPickupController::Drop() {
    if (!IsCarried()) {
        return;
    }
    // The carrier's velocity has to be read before carrier_ is cleared on the way out; a carrier
    // without a body gives zero.
    const auto* carrierBody = carrier_->sceneObject().GetComponent<engine::Rigidbody>();
    const engine::Vector3 velocity = carrierBody ? carrierBody->velocity() : engine::Vector3();
    carrier_ = nullptr;
    transform().SetParent(home_.get(), true);
    // The body is released before it gets its velocity, so the carrier's motion goes to a body
    // that is no longer kinematic.
    SetCarried(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->WakeUp(); // it may have slept before it was picked up
        body->SetVelocity(velocity);
    }
}

void ObjectPickupController::Start() {
    auto* receiver = GetComponent<InteractionReceiverController>();
    if (!receiver) {
        throw std::logic_error("ObjectPickupController on \"" + name() +
                               "\" has no InteractionReceiverController beside it");
    }
    // Recorded once and not in PickUp, so a pickup by a second sender while carried does not make
    // the first carrier the home.
    home_ = transform().parent();
    receiver->OnInteractionPerform.AddListener(*this,
                                               [this](const auto& sender) { PickUp(sender); });
}

void ObjectPickupController::PickUp(const engine::Ref<InteractionSenderController>& sender) {
    if (!sender) {
        return;
    }
    carrier_ = &sender->transform();
    transform().SetParent(carrier_.get(), true);
    SetCarried(true);
}

void ObjectPickupController::SetCarried(bool carried) {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->isKinematic = carried;
        body->detectCollisions = !carried;
        if (carried) {
            // Clears the motion from before the pickup; the release branch leaves velocity to
            // Drop.
            body->SetVelocity({0, 0, 0});
        }
    }
}

} // namespace toolkit
