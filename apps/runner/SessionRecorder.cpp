/*
 * Turns the engine's input queue into script events, frame by frame. Capture runs before each
 * frame, picks out the queue entries added since its last run and passes them to Convert, which
 * appends JSON events through Add or reports through LeaveOut what a script cannot hold. Events
 * pile up in memory in queue order, and nothing reaches the disk until Write puts them in one
 * document with the run's settings. The running total in recorded_ keeps an event from being
 * recorded twice.
 */
#include "apps/runner/SessionRecorder.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/runtime/World.h"

namespace runner {

namespace {
nlohmann::json At(engine::Vector2 pixel) {
    return {{"x", engine::WriteFloat(pixel.x)}, {"y", engine::WriteFloat(pixel.y)}};
}

nlohmann::json Finger(int id, engine::Vector2 pixel) {
    nlohmann::json value = At(pixel);
    value["id"] = id;
    return value;
}

// Inherits the call operators of all its lambdas, so std::visit picks one by overload resolution.
// A lambda naming the exact event type beats the generic `const auto&` one, which therefore
// receives only the types that no other lambda names.
template <typename... F> struct Overloaded : F... { using F::operator()...; };
template <typename... F> Overloaded(F...) -> Overloaded<F...>;
} // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, float dt, std::uint32_t seed)
    : file_(std::move(file)), dt_(dt), seed_(seed) {}

void SessionRecorder::Capture(engine::World& world, int frame) {
    // The first capture fixes the size and touch setting for the whole recording; a later resize
    // is only warned about, since the script holds a single size.
    if (!size_) {
        size_ = {world.screen().width, world.screen().height};
        touchScreen_ = world.input().touchSupported;
    } else if (*size_ != std::pair(world.screen().width, world.screen().height)) {
        LeaveOut("the window's new size");
    }
    // Events held back from an earlier frame were recorded then.
    const auto& queued = world.input().queued();
    const std::uint64_t fresh = world.input().injectedTotal() - recorded_;
    recorded_ = world.input().injectedTotal();
    // The fresh entries are the last ones in the queue: with 5 queued and 2 fresh, the loop starts
    // at index 3 and skips the 3 held back. The min keeps the unsigned subtraction from wrapping
    // when more were injected than are still queued; the loop then starts at 0.
    for (std::size_t i = queued.size() - std::min<std::size_t>(fresh, queued.size());
         i < queued.size(); ++i) {
        bool consumedNext = false;
        Convert(queued[i], i + 1 < queued.size() ? &queued[i + 1] : nullptr, frame, consumedNext);
        // Skips the button entry that Convert has merged into the position before it, which would
        // otherwise be recorded as a second press or release.
        i += consumedNext ? 1 : 0;
    }
}

// The window reports a press or release with the position first, as the
// script's mouseDown and mouseUp inject them: the pair becomes one event.
void SessionRecorder::Convert(const engine::InputEvent& event, const engine::InputEvent* next,
                              int frame, bool& consumedNext) {
    namespace ie = engine::input_event;
    std::visit(
        Overloaded{
            [&](const ie::TouchDown& e) { Add(frame, "touchDown", Finger(e.fingerId, e.pixel)); },
            [&](const ie::TouchMove& e) { Add(frame, "touchMove", Finger(e.fingerId, e.pixel)); },
            [&](const ie::TouchEnd& e) {
                Add(frame, "touchUp", {{"id", e.fingerId}});
            },
            [&](const ie::MousePosition& e) {
                // Remembered for a button event that arrives without a position before it, since
                // mouseDown and mouseUp need x and y.
                pointer_ = e.pixel;
                const auto* button = next ? std::get_if<ie::MouseButton>(next) : nullptr;
                // A position at the end of the queue, or one followed by anything but a button, is
                // plain movement.
                if (!button) {
                    Add(frame, "mouseMove", At(e.pixel));
                    return;
                }
                nlohmann::json value = At(e.pixel);
                value["button"] = button->button;
                Add(frame, button->down ? "mouseDown" : "mouseUp", std::move(value));
                consumedNext = true;
            },
            [&](const ie::MouseButton& e) {
                nlohmann::json value = At(pointer_);
                value["button"] = e.button;
                Add(frame, e.down ? "mouseDown" : "mouseUp", std::move(value));
            },
            [&](const ie::MouseMotion& e) {
                Add(frame, "mouseMotion",
                    {{"dx", engine::WriteFloat(e.deltaPixels.x)},
                     {"dy", engine::WriteFloat(e.deltaPixels.y)}});
            },
            [&](const ie::MouseWheel& e) {
                if (e.delta.x != 0.0f) {
                    LeaveOut("sideways wheel motion");
                }
                if (e.delta.y != 0.0f) {
                    Add(frame, "wheel", engine::WriteFloat(e.delta.y));
                }
            },
            [&](const ie::Key& e) {
                Add(frame, e.down ? "keyDown" : "keyUp", std::string(engine::KeyName(e.key)));
            },
            [&](const auto&) { LeaveOut("gamepad input"); },
        },
        event);
}

void SessionRecorder::Add(int frame, const char* action, nlohmann::json value) {
    // Each inner pair starts with a string, so the JSON library builds an object, such as
    // {"frame": 12, "touchUp": {"id": 0}}, and not an array of arrays.
    events_.push_back({{"frame", frame}, {action, std::move(value)}});
}

void SessionRecorder::LeaveOut(const char* what) {
    // One flag serves every reason, so only the first thing left out is logged.
    if (!warned_) {
        engine::Log::Warning(std::string("the recording leaves out ") + what +
                             ": its replay may differ");
        warned_ = true;
    }
}

void SessionRecorder::Write(engine::World& world) const {
    // Falls back to the present screen size when no frame was ever captured.
    const auto [width, height] =
        size_.value_or(std::pair(world.screen().width, world.screen().height));
    const nlohmann::json script = {{"dt", engine::WriteFloat(dt_)},     {"seed", seed_},
                                   {"frames", world.time().frameCount}, {"size", {width, height}},
                                   {"touchScreen", touchScreen_},       {"events", events_}};
    engine::ReplaceWholeFile(file_, script.dump(1) + "\n");
}

} // namespace runner
