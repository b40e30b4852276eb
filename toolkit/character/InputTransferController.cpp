/*
 * Links two avatars by a list of input names and copies those inputs in the direction set by mode.
 * SetOtherAvatar is the centre: it clears the old receiver while the fields still describe the old
 * link, then stores the new avatar, enables or disables the component and rebuilds the names.
 * Update sends the loss of the other avatar down the same path. Awake has to cache thisAvatar_
 * before a link is made, since the rebuilt list stays empty without it.
 */
#include "toolkit/character/InputTransferController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& InputTransferController::StaticType() {
    using C = InputTransferController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "InputTransferController", [](engine::TypeBuilder<C>& t) {
            // Writing this field directly skips the release, enabling and rebuilding that the
            // otherAvatar property does through SetOtherAvatar.
            t.Field("OtherAvatar", &C::OtherAvatar)
                .Field("mode", &C::mode)
                .Field("ConnectedInputs", &C::ConnectedInputs)
                .Property("otherAvatar", &C::otherAvatar, &C::SetOtherAvatar)
                .Property("thisAvatar", &C::thisAvatar);
        });
    return type;
}

void InputTransferController::SetOtherAvatar(engine::Ref<AvatarOverallInput> value) {
    // Refs compare by identity, so a destroyed other avatar differs from none.
    if (value == OtherAvatar) {
        return;
    }
    // A destroyed avatar counts as an old link too: in Receive mode this avatar still holds the
    // values copied from it.
    if (OtherAvatar || OtherAvatar.IsDestroyed()) {
        ReleaseReceivingSide();
    }
    OtherAvatar = value;
    // An avatar linked to itself would only copy inputs onto themselves, so that counts as
    // disconnected although OtherAvatar keeps the value.
    const bool connected = value && value.get() != thisAvatar_.get();
    SetEnabled(connected);
    if (connected) {
        RebuildConnectedInputs();
    }
}

void InputTransferController::Awake() {
    thisAvatar_ = GetComponent<AvatarOverallInput>();
}

void InputTransferController::Update() {
    // Tested ahead of the plain check for none, so that the loss releases the inputs and disables
    // the component.
    if (OtherAvatar.IsDestroyed()) {
        SetOtherAvatar(nullptr);
        return;
    }
    if (!OtherAvatar) {
        return;
    }
    if (!thisAvatar_) {
        throw std::logic_error("InputTransferController on \"" + name() +
                               "\" has no AvatarOverallInput beside it");
    }
    for (const std::string& inputName : ConnectedInputs) {
        const bool send = mode == TransferMode::Send;
        VirtualInputComponent& target = (send ? *OtherAvatar : *thisAvatar_).Input(inputName);
        const VirtualInputComponent& source = (send ? *thisAvatar_ : *OtherAvatar).Input(inputName);
        VirtualInputComponent::CopyValue(target, source);
    }
}

AvatarOverallInput* InputTransferController::ReceivingSide() const {
    return mode == TransferMode::Send ? OtherAvatar.get() : thisAvatar_.get();
}

// Names the receiving side does not declare are skipped: clearing must not stop half-way.
void InputTransferController::ReleaseReceivingSide() {
    // Follows the present mode and OtherAvatar, so the release has to come before OtherAvatar is
    // replaced.
    AvatarOverallInput* receiver = ReceivingSide();
    if (!receiver) {
        return;
    }
    for (const std::string& inputName : ConnectedInputs) {
        if (receiver->HasInput(inputName)) {
            receiver->Input(inputName).Clear();
        }
    }
}

void InputTransferController::RebuildConnectedInputs() {
    ConnectedInputs.clear();
    if (!thisAvatar_) {
        return;
    }
    // Keeps the order of this avatar's entries, each name once and only if both sides declare it.
    // With Move, Jump, Move here and only Move on the other side, the list becomes just Move.
    // OtherAvatar must be set, as it is dereferenced without a test.
    for (const InputEntry& entry : thisAvatar_->Inputs) {
        const bool listed = std::ranges::find(ConnectedInputs, entry.key) != ConnectedInputs.end();
        if (!listed && thisAvatar_->HasInput(entry.key) && OtherAvatar->HasInput(entry.key)) {
            ConnectedInputs.push_back(entry.key);
        }
    }
}

} // namespace toolkit
