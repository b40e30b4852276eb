#pragma once
// The alert before an interstitial: a panel that counts the last seconds down
// ("Advertising will appear in 3 seconds" ... "0 seconds") at one-second
// steps, then hides itself.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace sandbox {

class UICanvasAdsAlert : public engine::Behaviour {
    ENGINE_COMPONENT(UICanvasAdsAlert, engine::Behaviour)
public:
    static constexpr std::string_view kMessageFormat = "Advertising will appear in {0} seconds";

    engine::Ref<engine::SceneObject> panel; // shown while the alert counts
    engine::Ref<engine::Text> textMessage;  // the label the message goes to

    // Shows the panel and the message for waitTime, waitTime - 1, ..., 0 at
    // one-second steps, then closes (waitTime + 1 seconds after opening; at
    // once for a negative waitTime). An alert still counting is replaced.
    void Open(int waitTime);
    // The message for `seconds`, on the label and in message().
    void ShowTextMessage(int seconds);
    void Close();

    // The message shown last (kept here too, so it reads without a label).
    const std::string& message() const { return message_; }
    bool isOpen() const { return panel && panel->activeInHierarchy(); }

private:
    engine::Sequence Countdown(int waitTime);

    std::string message_;
};

} // namespace sandbox
