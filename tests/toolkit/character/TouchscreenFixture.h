#pragma once
// A headless world with a 1000 x 500 pixel screen, an overlay canvas and an event system, on
// which on-screen controls are placed by their anchors (their screen areas) and driven by
// scripted fingers.

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit::testing {

class TouchscreenFixture : public CharacterFixture {
protected:
    TouchscreenFixture() {
        world.screen().width = 1000;
        world.screen().height = 500;
        canvas = &world.scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        world.scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A control of type T covering [anchorMin, anchorMax) of the screen.
    template <typename T>
    T& Control(const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
               engine::Transform* parent = nullptr) {
        engine::SceneObject& object =
            world.scene().CreateObject(name, parent ? parent : &canvas->transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.sizeDelta = engine::Vector2::zero();
        return object.AddComponent<T>();
    }

    // Each applies at the next frame, which it runs.
    void Down(int finger, engine::Vector2 pixel) {
        world.input().InjectTouchDown(finger, pixel);
        Frame();
    }
    void Move(int finger, engine::Vector2 pixel) {
        world.input().InjectTouchMove(finger, pixel);
        Frame();
    }
    void Up(int finger) {
        world.input().InjectTouchUp(finger);
        Frame();
    }

    engine::Canvas* canvas = nullptr;
};

} // namespace toolkit::testing
