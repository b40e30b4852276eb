#pragma once
// Copies a set of named inputs between this avatar and another each frame: into the other
// avatar (Send) or from it (Receive), for a rider passing its inputs to a vehicle and back.
// Enabled exactly while it has another avatar. An other avatar that is destroyed while
// connected disconnects the transfer as if none had been written.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit {

class InputTransferController : public engine::Behaviour {
    ENGINE_COMPONENT(InputTransferController, engine::Behaviour)
public:
    enum class TransferMode { Send = 0, Receive = 1 };

    engine::Ref<AvatarOverallInput> OtherAvatar;
    TransferMode mode = TransferMode::Send;
    // Configured, then recomputed whenever otherAvatar changes to another avatar.
    std::vector<std::string> ConnectedInputs;

    engine::Ref<AvatarOverallInput> otherAvatar() const { return OtherAvatar; }
    // Releases the connected inputs on the receiving side of the old connection, then connects
    // to `value` (none or this avatar disables the transfer).
    void SetOtherAvatar(engine::Ref<AvatarOverallInput> value);
    engine::Ref<AvatarOverallInput> thisAvatar() const { return thisAvatar_; }

    void Awake() override;
    void Update() override;

private:
    AvatarOverallInput* ReceivingSide() const;
    void ReleaseReceivingSide();
    void RebuildConnectedInputs();

    engine::Ref<AvatarOverallInput> thisAvatar_; // on the same object, found at creation
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::InputTransferController::TransferMode> {
    static constexpr EnumMember<toolkit::InputTransferController::TransferMode> list[] = {
        {"Send", toolkit::InputTransferController::TransferMode::Send},
        {"Receive", toolkit::InputTransferController::TransferMode::Receive}};
};
