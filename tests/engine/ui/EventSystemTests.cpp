/*
 * Sends injected touches and mouse input through a world and checks which widgets and colliders
 * hear about it, and in what order. RaycastAll gives the objects under a point from front to back;
 * in the pointer tests the event goes to the front one or climbs to the nearest parent that
 * handles it. Probes append "Name:event" lines to a log owned by the test. Input is taken in when
 * a frame runs, so the tests call Frame between the phases of a press to have them seen one after
 * another.
 */
#include "engine/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/PointerProbe.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::PointerProbe;
using test::RectLayout;
using testing::ElementsAre;

// Keeps the order of the hits, which is what most callers compare.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) {
        names.push_back(hit.gameObject->name());
    }
    return names;
}

// Three overlapping images on an 800 x 600 overlay: Back (big), Front (a later
// sibling) and Label inside Front.
class EventSystemTest : public testing::Test {
protected:
    // The members below are ready before this body runs, so the address of log can already be
    // handed to the probes.
    EventSystemTest() {
        back.AddComponent<Image>();
        front.AddComponent<Image>();
        label.AddComponent<Image>();
        for (SceneObject* object : {&back, &front, &label}) {
            object->AddComponent<PointerProbe>().log = &log;
        }
    }
    // Declaration order matters here: ui comes first because the rectangles are made through it,
    // and front comes before label, which is placed inside it.
    test::UiTestScene ui{800, 600};
    // On screen Back covers x 200 to 600 and y 100 to 500, Front x 350 to 550 and y 250 to 350,
    // and Label x 425 to 475 and y 275 to 325. The points used in the tests follow from these
    // ranges.
    SceneObject& back =
        ui.Rect("Back", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    SceneObject& front =
        ui.Rect("Front", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 100}});
    SceneObject& label =
        ui.Rect("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}}, &front);
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, RaycastAllListsWidgetsFrontToBack) {
    // At y 300 the x values step outwards: 450 lies in all three, 370 is left of Label, 210 is
    // left of Front, and (10, 10) is outside Back.
    EXPECT_THAT(Names(ui.events().RaycastAll({450, 300})), ElementsAre("Label", "Front", "Back"));
    EXPECT_THAT(Names(ui.events().RaycastAll({370, 300})), ElementsAre("Front", "Back"));
    EXPECT_THAT(Names(ui.events().RaycastAll({210, 300})), ElementsAre("Back"));
    EXPECT_TRUE(ui.events().RaycastAll({10, 10}).empty());
}

TEST_F(EventSystemTest, RaycastAllSkipsWhatCannotBeHit) {
    label.GetComponent<Image>()->raycastTarget = false;
    // The group sits on Front, whose own image stops being hit, while Back beside it is
    // unaffected. Label is already out by its own flag.
    front.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_THAT(Names(ui.events().RaycastAll({450, 300})), ElementsAre("Back"));
    front.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    front.SetActive(false);
    EXPECT_THAT(Names(ui.events().RaycastAll({450, 300})), ElementsAre("Back"));
}

TEST_F(EventSystemTest, MasksClipHitsToTheirRectangle) {
    // Label pokes out of Front's right edge; Front masks it.
    label.GetComponent<RectTransform>()->anchoredPosition = Vector2(100, 0);
    front.AddComponent<RectMask2D>();
    EXPECT_THAT(Names(ui.events().RaycastAll({540, 300})), ElementsAre("Label", "Front", "Back"));
    EXPECT_THAT(Names(ui.events().RaycastAll({560, 300})), ElementsAre("Back"));
}

TEST_F(EventSystemTest, LaterCanvasesAreInFrontByTheirSortingOrder) {
    SceneObject& popupCanvas = ui.world.scene().CreateObject("Popup");
    popupCanvas.AddComponent<Canvas>().sortingOrder = 5;
    SceneObject& popup = ui.world.scene().CreateObject("Sheet", &popupCanvas.transform());
    popup.AddComponent<RectTransform>().sizeDelta = Vector2(800, 600);
    popup.AddComponent<Image>();
    EXPECT_THAT(Names(ui.events().RaycastAll({450, 300})),
                ElementsAre("Sheet", "Label", "Front", "Back"));
    // The new order counts in the very next raycast, without a frame in between, and moves Sheet
    // from first to last.
    popupCanvas.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_THAT(Names(ui.events().RaycastAll({450, 300})),
                ElementsAre("Label", "Front", "Back", "Sheet"));
}

TEST_F(EventSystemTest, EventsGoToTheTopWidgetAndBubbleToTheNearestHandler) {
    // Label handles nothing itself: Front, its parent, takes the events.
    label.GetComponent<PointerProbe>()->SetEnabled(false);
    ui.Tap({450, 300});
    // A finger that lifts is gone from the screen, so exit follows the click.
    EXPECT_THAT(log,
                ElementsAre("Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedWidget) {
    ui.world.input().InjectTouchDown(0, {450, 300});
    ui.world.Frame(ui.kDt);
    // The release lands on Back: Label, which was pressed, hears up but no click.
    ui.world.input().InjectTouchMove(0, {250, 300});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchUp(0);
    ui.world.Frame(ui.kDt);
    EXPECT_THAT(log, testing::Contains("Label:down"));
    EXPECT_THAT(log, testing::Contains("Label:up"));
    EXPECT_THAT(log, testing::Not(testing::Contains("Label:click")));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    ui.world.input().InjectTouchDown(0, {450, 300});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchMove(0, {455, 300}); // under the 10 pixel threshold
    ui.world.Frame(ui.kDt);
    // Now 20 pixels from the press, which starts the drag. x 470 is still inside Label, which ends
    // at 475, so the release also counts as a click.
    ui.world.input().InjectTouchMove(0, {470, 300});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchUp(0);
    ui.world.Frame(ui.kDt);
    // Enter and exit reach Label and then its parent Front. Label handles both press and drag, so
    // the drag does not cancel its click, and the click comes before endDrag.
    EXPECT_THAT(log, ElementsAre("Label:enter", "Front:enter", "Label:down", "Label:beginDrag",
                                 "Label:drag", "Label:up", "Label:click", "Label:endDrag",
                                 "Label:exit", "Front:exit"));
}

TEST_F(EventSystemTest, DraggingAnotherObjectCancelsThePress) {
    // Front drags (a scroll view, say); Label only takes presses and clicks.
    class PressOnly final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler {
    public:
        std::vector<std::string>* log = nullptr;
        void OnPointerDown(PointerEventData&) override { log->push_back("Label:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("Label:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("Label:click"); }
    };
    // PointerProbe takes drags too, so it has to be gone at once for the drag to climb to Front.
    DestroyImmediate(*label.GetComponent<PointerProbe>());
    label.AddComponent<PressOnly>().log = &log;
    ui.world.input().InjectTouchDown(0, {450, 300});
    ui.world.Frame(ui.kDt);
    // 30 pixels is past the threshold, and y 330 lies above Label's 325 but within Front's 350.
    ui.world.input().InjectTouchMove(0, {450, 330});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchUp(0);
    ui.world.Frame(ui.kDt);
    // Front's probe still logs hovering, which is dropped so that the press and drag order can be
    // compared alone.
    std::erase_if(log, [](const std::string& line) {
        return line.ends_with(":enter") || line.ends_with(":exit");
    });
    // Label hears up as soon as Front begins to drag, before the finger lifts, and so gets no
    // click on release.
    EXPECT_THAT(log, ElementsAre("Label:down", "Front:beginDrag", "Label:up", "Front:drag",
                                 "Front:endDrag"));
}

TEST_F(EventSystemTest, MouseWorksLikeAFinger) {
    // Position and button are set before a single frame, so enter and down both come out of that
    // frame, in that order.
    ui.world.input().InjectMousePosition({450, 300});
    ui.world.input().InjectMouseButton(0, true);
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectMouseButton(0, false);
    ui.world.Frame(ui.kDt);
    // The mouse hovers before and after the press, so enter comes once and exit never.
    EXPECT_THAT(log,
                ElementsAre("Label:enter", "Front:enter", "Label:down", "Label:up", "Label:click"));
}

TEST_F(EventSystemTest, PointerOverAWidgetForThePrimaryPointer) {
    EventSystem& events = ui.events();
    ui.world.input().InjectMousePosition({10, 10});
    ui.world.Frame(ui.kDt);
    EXPECT_FALSE(events.IsPointerOverGameObject());
    ui.world.input().InjectMousePosition({450, 300});
    ui.world.Frame(ui.kDt);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(PointerEventData::kMouseLeft));

    // A finger on the screen is the primary pointer, up to the frame it lifts.
    ui.world.input().InjectTouchDown(3, {10, 10});
    ui.world.Frame(ui.kDt);
    // The mouse still rests over Label at (450, 300), so false here shows that the finger has
    // taken its place.
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_FALSE(events.IsPointerOverGameObject(3));
    // (300, 300) lies on Back, left of Front's edge at 350.
    ui.world.input().InjectTouchMove(3, {300, 300});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchUp(3);
    ui.world.Frame(ui.kDt);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_FALSE(events.IsPointerOverGameObject(7)) << "no such finger";
}

TEST_F(EventSystemTest, EventTriggerRaisesItsEntriesAndStopsBubbling) {
    auto& trigger = label.AddComponent<EventTrigger>();
    std::vector<std::string> raised;
    // Both callbacks write to a local vector by reference, so it has to outlive the taps.
    trigger.AddEntry(EventTriggerType::PointerDown, [&](PointerEventData& data) {
        raised.push_back("down@" + std::to_string(static_cast<int>(data.position.x)));
    });
    trigger.AddEntry(EventTriggerType::PointerUp,
                     [&](PointerEventData&) { raised.push_back("up"); });
    // With the probe gone, EventTrigger is what handles the press on Label, and its doing so keeps
    // the press from climbing to Front.
    DestroyImmediate(*label.GetComponent<PointerProbe>());
    ui.Tap({450, 300});
    EXPECT_THAT(raised, ElementsAre("down@450", "up"));
    EXPECT_THAT(log, testing::Not(testing::Contains("Front:down")));
}

// A tap on a button and a tap on a toggle through injected touches.
TEST(EventSystemScriptedRun, TapsReachTheirHandlersOnce) {
    test::UiTestScene ui(720, 1280);
    // 720 / 1080 and 1280 / 1920 are both 2/3, so the scale is 2/3 whatever the match.
    ui.ScaleWithScreen({1080, 1920}, 0.5f);
    auto& button =
        ui.Widget<Button>("Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 120}});
    // The caption stretches over the whole button as its child, so the button must get its click
    // with text lying on top of it.
    ui.Widget<Text>("Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                    &button.sceneObject())
        .text = "Play";
    auto& group = ui.canvasObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 2; ++i) {
        // The tabs are centred at x -150 and 150 and are 250 wide, spanning -275 to -25 and 25 to
        // 275, so a tap on one cannot touch the other.
        auto& toggle = ui.Widget<Toggle>("Tab" + std::to_string(i),
                                         {{0.5f, 0.5f},
                                          {0.5f, 0.5f},
                                          {0.5f, 0.5f},
                                          {-150.0f + 300.0f * static_cast<float>(i), -200},
                                          {250, 120}});
        toggle.sceneObject().AddComponent<Image>();
        toggle.SetGroup(&group);
        // i is captured by value because it changes with the loop; heard is shared by both
        // listeners.
        toggle.onValueChanged.AddListener([&heard, i](bool on) {
            heard.push_back("Tab" + std::to_string(i) + (on ? ":on" : ":off"));
        });
        toggles.push_back(&toggle);
    }
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    toggles[0]->SetIsOn(true);
    ui.world.Frame(ui.kDt);
    // Turning on Tab0 in setup may already have called the listeners, and those lines are not part
    // of the run.
    heard.clear();

    ui.TapCentreOf(button.sceneObject());
    // The extra frames give a tap that was delivered twice the time to show up in the count.
    ui.world.Step(3, ui.kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty());

    ui.TapCentreOf(toggles[1]->sceneObject());
    ui.world.Step(3, ui.kDt);
    EXPECT_EQ(clicks, 1);
    // Switching Tab1 on makes the group switch Tab0 off, and the off is heard first.
    EXPECT_THAT(heard, ElementsAre("Tab0:off", "Tab1:on"));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
}

// A world-space menu 10 m in front of the camera, turned 30 degrees about y.
TEST(EventSystemWorldCanvas, WidgetsAreHitThroughTheCamera) {
    test::UiTestScene ui(800, 600);
    SceneObject& eye = ui.world.scene().CreateObject("Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<Camera>();
    SceneObject& menu = ui.world.scene().CreateObject("Menu");
    auto& canvas = menu.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.rectTransform().sizeDelta = Vector2(200, 100);
    menu.transform().SetPosition(Vector3(0, 0, 10));
    menu.transform().SetEulerAngles(Vector3(0, 30, 0));
    // At this scale the 200 x 100 units of the canvas measure 2 by 1 in the world.
    menu.transform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    auto& button =
        ui.Widget<Button>("Delete", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {80, 80}}, &menu);
    button.sceneObject().AddComponent<Image>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The button's pivot is on the menu's right edge; its centre 40 units left of it.
    const auto corners = button.sceneObject().GetComponent<RectTransform>()->GetWorldCorners();
    // The corners run around the rectangle, so 0 and 2 are opposite and their mean is the centre,
    // whichever way the menu is turned.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 screen = camera.WorldToScreenPoint(centre);
    EXPECT_THAT(Names(ui.events().RaycastAll({screen.x, screen.y})), ElementsAre("Delete"));
    EXPECT_TRUE(ui.events().RaycastAll({screen.x - 150, screen.y}).empty());
    ui.Tap({screen.x, screen.y});
    EXPECT_EQ(clicks, 1);
    const RaycastResult hit = ui.events().RaycastAll({screen.x, screen.y}).front();
    EXPECT_NEAR(Vector3::Distance(hit.worldPosition, centre), 0.0f, 1e-3f);
    // The centre is 60 units, or 0.6 in the world, to the right of the menu's middle. The turn
    // brings that side nearer by 0.6 times sin 30, so it lies at a depth of about 9.7.
    EXPECT_GT(hit.distance, 9.0f);
}

TEST(EventSystemColliders, PressAndReleaseReachTheObjectPressed) {
    struct PressProbe final : Component {
        std::vector<std::string>* log = nullptr;
        // The object's name goes into the line, so the log also shows which object was told.
        void OnMouseDown() override { log->push_back(name() + ":down"); }
        void OnMouseUp() override { log->push_back(name() + ":up"); }
    };
    test::UiTestScene ui(800, 600);
    SceneObject& eye = ui.world.scene().CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    SceneObject& crate = ui.world.scene().CreateObject("Crate");
    crate.transform().SetPosition(Vector3(0, 0, 10));
    crate.AddComponent<BoxCollider>();
    std::vector<std::string> log;
    crate.AddComponent<PressProbe>().log = &log;
    ui.world.Frame(ui.kDt);

    // Pressed on the crate, released elsewhere: both reach the crate.
    ui.world.input().InjectTouchDown(0, {400, 300});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchMove(0, {10, 10});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchUp(0);
    ui.world.Frame(ui.kDt);
    // A press beside it reaches nothing.
    ui.Tap({10, 10});
    // Exactly two lines: the release in the corner still went to the crate, and the later tap
    // there added none.
    EXPECT_THAT(log, ElementsAre("Crate:down", "Crate:up"));
}

} // namespace
} // namespace engine
