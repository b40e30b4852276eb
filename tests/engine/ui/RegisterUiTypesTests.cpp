/*
 * Builds a whole menu from scene JSON and checks that the components, their fields and the links
 * between objects arrive as written. The registration call comes first, because the file names its
 * component types as strings. The test then presses the button in code to see that a click bound
 * in the file reaches its target, and finally writes the scene out again.
 */
#include "engine/ui/RegisterUiTypes.h"

#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// A menu as a scene file writes it: every interface type by name, sprites as
// built-in descriptions, references between objects and a bound click.
const char* kMenu = R"({"objects": [
  {"id": "1", "name": "Canvas", "components": [
    {"type": "Canvas", "sortingOrder": 2},
    {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
    {"type": "GraphicRaycaster"}, {"type": "ToggleGroup", "allowSwitchOff": true}]},
  {"id": "2", "name": "Play", "parent": "1", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 120]},
    {"type": "Image", "color": "#33B35AFF", "imageType": 1,
     "sprite": {"builtin": "roundedRect", "size": [64, 64], "radius": 16}},
    {"type": "Button", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]},
     "onClick": {"listeners": [{"target": {"ref": "3"}, "component": "Toggle", "method": "Select"}]}}]},
  {"id": "3", "name": "Tab", "parent": "1", "components": [
    {"type": "RectTransform"}, {"type": "Image"},
    {"type": "Toggle", "isOn": false, "group": {"ref": "1"}, "graphic": {"ref": "4"},
     "spriteState": {"selectedSprite": {"builtin": "icon", "icon": "star", "size": 32}}}]},
  {"id": "4", "name": "Label", "parent": "3", "components": [
    {"type": "RectTransform"}, {"type": "Text", "text": "Objects", "fontSize": 40, "fontStyle": 1}]},
  {"id": "5", "name": "EventSystem", "components": [{"type": "EventSystem"}]}
]})";

TEST(RegisterUiTypesTest, SceneFilesNameEveryInterfaceTypeAndField) {
    RegisterUiTypes();
    World world;
    // Objects refer to others that come later in the file, such as the button to object 3 and the
    // toggle to object 4, so links cannot depend on the order of the list.
    SceneFile::Build(world.scene(), nlohmann::json::parse(kMenu), "menu.json");
    auto* play = world.scene().Find("Play")->GetComponent<Button>();
    auto* image = world.scene().Find("Play")->GetComponent<Image>();
    auto* tab = world.scene().Find("Tab")->GetComponent<Toggle>();
    // Stops the test here if a component was not created, since the checks below dereference all
    // three.
    ASSERT_TRUE(play && image && tab);
    EXPECT_EQ(image->type, Image::Type::Sliced);
    ASSERT_TRUE(image->sprite);
    // The sprite's radius of 16 becomes its border on all four sides, which the sliced type above
    // relies on.
    EXPECT_EQ(image->sprite->border(), Vector4(16, 16, 16, 16));
    EXPECT_EQ(play->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    // The file gives only an object's id; the link ends at the component of the wanted type on
    // that object, here the toggle group and below the text.
    EXPECT_EQ(tab->group(), world.scene().Find("Canvas")->GetComponent<ToggleGroup>());
    EXPECT_EQ(tab->graphic.get(), world.scene().Find("Label")->GetComponent<Text>());
    EXPECT_FALSE(tab->isOn());
    ASSERT_TRUE(tab->spriteState.selectedSprite);
    EXPECT_EQ(world.scene().Find("Label")->GetComponent<Text>()->fontStyle, FontStyle::Bold);

    // The click bound in the file selects the tab.
    play->Press();
    // Needs the event system made by object 5, which keeps the selection.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), world.scene().Find("Tab"));

    // Written back, the built-in sprite keeps its description.
    const nlohmann::json written = SceneFile::Write(world.scene());
    // The menu has one such sprite, so a match can only come from the Play image.
    EXPECT_NE(written.dump().find("\"roundedRect\""), std::string::npos);
}

} // namespace
} // namespace engine
