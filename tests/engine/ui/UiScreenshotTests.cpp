// Renders a menu laid out for a 1080 x 1920 reference on a 540 x 960 screen
// through the real renderer and checks what lands where.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/render/RenderTestHelper.h"
#include "tests/engine/ui/UiTestScene.h"

// Mesa leaks a little per context; leak checking would fail every GL test.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer calls this hook by name at start-up, so the name and the C linkage must
    // stay as they are.
    return "detect_leaks=0";
}

namespace engine {
namespace {

const Color kBackdrop(0.10f, 0.11f, 0.14f);
const Color kPanel(0.20f, 0.23f, 0.30f);
const Color kGreen(0.20f, 0.70f, 0.35f);
const Color kTab(0.32f, 0.36f, 0.46f);
const Color kGold(1.0f, 0.78f, 0.20f);

// The constructor builds the whole scene, so a test body only has to render and sample. The camera
// clears to kBackdrop, which makes that colour the sign that no interface element covers a pixel.
class UiScreenshotTest : public testing::Test {
protected:
    UiScreenshotTest() {
        auto& eye = ui.world.scene().CreateObject("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>().backgroundColor = kBackdrop;
        // Both ratios are one half (540 / 1080 and 960 / 1920), so the scale is 0.5 whatever the
        // match value. With a screen of another shape the match would start to matter and the
        // expected sizes below would change.
        ui.ScaleWithScreen({1080, 1920}, 0.5f);
        BuildMenu();
    }

    // The sprite is four radii on a side, so for radius 24 it is 96 x 96 with 48 pixels left
    // between the corners for slicing to stretch.
    Image& Panel(const std::string& name, const test::RectLayout& layout, const Color& color,
                 SceneObject* parent, int radius = 24) {
        auto& image = ui.Widget<Image>(name, layout, parent);
        image.sprite = Sprite::RoundedRect(4 * radius, 4 * radius, radius);
        image.type = Image::Type::Sliced;
        image.color = color;
        return image;
    }
    // Anchors from 0 to 1 with zero size stretch the label over its whole parent, so the centred
    // text follows the parent's size.
    Text& Label(const std::string& name, const std::string& text, int size, bool bold,
                SceneObject* parent) {
        auto& label = ui.Widget<Text>(name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, parent);
        label.text = text;
        label.fontSize = size;
        label.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
        label.alignment = TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        return label;
    }

    void BuildMenu() {
        panel = &Panel("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1400}},
                       kPanel, nullptr, 48)
                     .sceneObject();
        // Anchored to the panel's full width: 900 - 80 = 820 wide and 120 high, which is 410 x 60
        // pixels on the screen.
        SceneObject& title =
            ui.Rect("Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 120}}, panel);
        Label("TitleText", "Spawn menu", 84, true, &title);

        star = &ui.Widget<Image>("Star", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -240}, {260, 260}},
                                 panel);
        star->sprite = Sprite::Icon(SpriteIcon::Star, 128);
        star->color = kGold;

        auto& group = panel->AddComponent<ToggleGroup>();
        for (int i = 0; i < 4; ++i) {
            // Centres at -300, -100, 100 and 300 with tabs 170 wide leave gaps of 30; the row
            // spans -385 to 385 inside a panel that reaches from -450 to 450.
            const float x = -300.0f + 200.0f * static_cast<float>(i);
            auto& background = Panel(
                "Tab" + std::to_string(i),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -20}, {170, 170}}, kTab, panel);
            auto& toggle = background.sceneObject().AddComponent<Toggle>();
            auto& mark = ui.Widget<Image>(
                "Check", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120}},
                &background.sceneObject());
            mark.sprite = Sprite::Icon(SpriteIcon::Check, 96);
            toggle.graphic = Ref<Graphic>(&mark);
            // The value is set before the toggle joins, so the group receives its first member
            // already on and the other three off.
            toggle.SetIsOnWithoutNotify(i == 0);
            toggle.SetGroup(&group);
            tabs.push_back(&toggle);
        }

        // The button goes on the same object as its background image, so the button's rectangle is
        // also the green area that the test samples.
        button = &Panel("Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 170}, {600, 180}}, kGreen,
                        panel, 40)
                      .sceneObject()
                      .AddComponent<Button>();
        Label("PlayText", "Play", 72, true, &button->sceneObject());
        auto& hint = Label("Hint", "Tap a tab, then press Play to drop it into the world.", 40,
                           false, panel);
        // Label has stretched the hint over the whole panel; these lines replace that with a strip
        // along the bottom. It covers heights 400 to 540, between the top of Play (170 + 180 =
        // 350) and the bottom of the tabs (700 - 20 - 85 = 595).
        hint.sceneObject().GetComponent<RectTransform>()->anchorMin = Vector2(0, 0);
        hint.sceneObject().GetComponent<RectTransform>()->anchorMax = Vector2(1, 0);
        hint.sceneObject().GetComponent<RectTransform>()->pivot = Vector2(0.5f, 0);
        hint.sceneObject().GetComponent<RectTransform>()->anchoredPosition = Vector2(0, 400);
        hint.sceneObject().GetComponent<RectTransform>()->sizeDelta = Vector2(-120, 140);
        hint.color = Color(0.85f, 0.87f, 0.92f);
    }

    // Screen coordinates are passed on unflipped and cut to whole pixels, so the image must count
    // its rows in the same direction as the interface does.
    static Color At(const auto& image, Vector2 pixel) {
        return Color(image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    }
    // Adding 0 turns each channel into an int, so a failure message shows numbers instead of
    // characters.
    static void ExpectColor(const auto& image, Vector2 pixel, const Color& expected,
                            const char* what) {
        EXPECT_TRUE(Approximately(At(image, pixel), expected, 0.02f))
            << what << " at (" << pixel.x << ", " << pixel.y << ") is "
            << Color32(At(image, pixel)).r + 0 << ", " << Color32(At(image, pixel)).g + 0 << ", "
            << Color32(At(image, pixel)).b + 0;
    }
    Rect ScreenRect(const Component& c) { return c.GetComponent<RectTransform>()->GetScreenRect(); }

    test::UiTestScene ui{540, 960};
    SceneObject* panel = nullptr;
    Image* star = nullptr;
    std::vector<Toggle*> tabs;
    Button* button = nullptr;
};

TEST_F(UiScreenshotTest, MenuScaledFromTheReferenceLayout) {
    // The size must equal the one given to ui, or screen rectangles would no longer match pixels
    // of the image.
    test::OffscreenRender render(ui.world, 540, 960);
    const auto image = render.Frame();
    render.Save("build/ui-menu.png");

    // Half the reference: the 900 x 1400 panel covers 450 x 700 pixels at the centre.
    const Rect panelRect = ScreenRect(*panel->GetComponent<RectTransform>());
    EXPECT_NEAR(panelRect.width, 450.0f, 1e-3f);
    EXPECT_NEAR(panelRect.height, 700.0f, 1e-3f);
    // This height crosses the row of tabs, but the first tab starts (450 - 385) / 2 = 32.5 pixels
    // in, so 20 pixels in is still bare panel.
    ExpectColor(image, {panelRect.xMin() + 20, panelRect.center().y}, kPanel, "panel");
    ExpectColor(image, {panelRect.xMin() - 10, panelRect.center().y}, kBackdrop, "backdrop");
    // Rounded corners: the very corner pixel is the backdrop.
    ExpectColor(image, {panelRect.xMin() + 1, panelRect.yMax() - 2}, kBackdrop, "panel corner");

    const Rect play = ScreenRect(*button);
    // Both samples avoid the centred label: one near the left end, the other 8 pixels above the
    // bottom edge.
    ExpectColor(image, {play.xMin() + 20, play.center().y}, kGreen, "button");
    ExpectColor(image, {play.center().x, play.yMin() + 8}, kGreen, "button");
    ExpectColor(image, ScreenRect(*star).center(), kGold, "star");

    // The first tab is on: its check mark's stroke is white; the others show no mark.
    for (int i = 0; i < 4; ++i) {
        const Rect tab = ScreenRect(*tabs[static_cast<std::size_t>(i)]);
        // The middle of the mark's short stroke (the mark is 60 pixels wide).
        const Vector2 stroke = tab.center() + Vector2(0.29f - 0.5f, 0.41f - 0.5f) * 60.0f;
        // The 60 pixel mark is centred in an 85 pixel tab, which leaves 12.5 pixels on either
        // side, so 6 pixels in shows the tab alone.
        ExpectColor(image, {tab.xMin() + 6, tab.center().y}, kTab, "tab");
        // The sample lies 12.6 pixels left of the tab's centre and 5.4 below it. On the three tabs
        // that are off the same point must show the tab colour, so a mark that stays visible fails
        // here.
        ExpectColor(image, stroke, i == 0 ? Color::white() : kTab, "check mark");
    }

    // Text: bright pixels inside the title and the button, none outside the panel.
    auto brightIn = [&](const Rect& r) {
        int bright = 0;
        // Upper bounds are exclusive, which keeps the last row read at 959 when the rectangle ends
        // at the screen height of 960.
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                // The threshold lies above the hint's colour (about 0.87 in grey) and the gold
                // star (about 0.78), so neither is counted as bright text.
                bright += Color(image.At(x, y)).grayscale() > 0.9f ? 1 : 0;
            }
        }
        return bright;
    };
    EXPECT_GT(brightIn(ScreenRect(*ui.world.scene().Find("Title")->GetComponent<RectTransform>())),
              300);
    EXPECT_GT(brightIn(play), 200);
    // The panel starts at x = 45, so this strip covers columns 0 to 43 over the full height of the
    // screen.
    EXPECT_EQ(brightIn(Rect(0, 0, panelRect.xMin() - 1, 960)), 0);
}

} // namespace
} // namespace engine
