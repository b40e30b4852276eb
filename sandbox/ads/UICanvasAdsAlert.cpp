/*
 * Drives a countdown label: Open shows the panel and starts a coroutine that rewrites the text
 * every second and closes the panel when it runs out. Opening again stops the running countdown
 * first, so two never write to the label in turn.
 */
#include "sandbox/ads/UICanvasAdsAlert.h"

#include <string>

#include "engine/core/Log.h"

namespace sandbox {

const engine::TypeInfo& UICanvasAdsAlert::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UICanvasAdsAlert, Behaviour>(
        "UICanvasAdsAlert", [](engine::TypeBuilder<UICanvasAdsAlert>& t) {
            t.Field("panel", &UICanvasAdsAlert::panel)
                .Field("textMessage", &UICanvasAdsAlert::textMessage)
                .Method("Open", &UICanvasAdsAlert::Open)
                .Method("ShowTextMessage", &UICanvasAdsAlert::ShowTextMessage)
                .Method("Close", &UICanvasAdsAlert::Close);
        });
    return type;
}

void UICanvasAdsAlert::Open(int waitTime) {
    if (panel) {
        panel->SetActive(true);
    }
    // The alert may sit on its own panel, which is active only from here on.
    if (!sceneObject().activeInHierarchy()) {
        engine::Log::Warning("UICanvasAdsAlert on \"" + name() +
                             "\": the alert's object is inactive; it cannot count");
        return;
    }
    StopAllSequences();
    StartSequence(Countdown(waitTime));
}

void UICanvasAdsAlert::ShowTextMessage(int seconds) {
    std::string text(kMessageFormat);
    const std::string_view placeholder = "{0}";
    // kMessageFormat must keep its {0}: without it, find would return npos and replace would throw
    // std::out_of_range.
    text.replace(text.find(placeholder), placeholder.size(), std::to_string(seconds));
    message_ = text;
    if (textMessage) {
        textMessage->text = std::move(text);
    }
}

void UICanvasAdsAlert::Close() {
    if (panel) {
        panel->SetActive(false);
    }
}

engine::Sequence UICanvasAdsAlert::Countdown(int waitTime) {
    for (int seconds = waitTime; seconds >= 0; --seconds) {
        // The text is written before the wait, so each number gets its full second: Open(3) shows
        // 3, 2, 1 and 0, then closes after four waits.
        ShowTextMessage(seconds);
        co_await engine::WaitSeconds{1.0f};
    }
    Close();
}

} // namespace sandbox
