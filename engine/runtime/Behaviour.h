#pragma once
// A component that can run timed sequences and delayed calls.

#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/Sequence.h"
#include "engine/scene/Component.h"

namespace engine {

class Behaviour : public Component {
    ENGINE_COMPONENT(Behaviour, Component)
public:
    // Runs `sequence` now until its first wait. Fails (logic_error) when the
    // object is inactive or being destroyed: such a sequence could never run.
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    // Calls `call` after `delaySeconds` of scaled time (a one-step sequence).
    void Invoke(std::function<void()> call, float delaySeconds);
    std::size_t runningSequences() const;

protected:
    void EndSequences() override { StopAllSequences(); }

private:
    friend class Scheduler;
    void Forget(const SequenceState& state);
    std::vector<std::shared_ptr<SequenceState>> sequences_;
};

} // namespace engine
