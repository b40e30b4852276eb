/*
 * Loads a ComponentExampleConfiguration from scene JSON, then checks its lookup by name and its
 * two mode values. The fixture builds the scene and keeps a pointer to the component found in it,
 * which the tests query through methods and through reflected fields.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/ComponentExampleConfiguration.h"

namespace toolkit {
namespace {

class ComponentExampleConfigurationTest : public ::testing::Test {
protected:
    ComponentExampleConfigurationTest() {
        // Must come before the build, because the JSON refers to the component only by its type
        // name.
        RegisterToolkitTypes();
        engine::SceneFile::Build(world.scene(), R"({"objects": [{"id": "1", "name": "Config",
            "components": [{"type": "ComponentExampleConfiguration", "ActiveMode": "Walk",
              "Configurations": [{"key": "Walk", "value": [1, 2, 3]},
                                 {"key": "Run", "value": [4, 5, 6]},
                                 {"key": "Walk", "value": [7, 8, 9]}]}]}]})"_json,
                                 "config.json");
        configuration = world.scene().Find("Config")->GetComponent<ComponentExampleConfiguration>();
    }
    engine::World world;
    ComponentExampleConfiguration* configuration = nullptr;
};

TEST_F(ComponentExampleConfigurationTest, ItemReturnsTheFirstEntryOfThatName) {
    EXPECT_EQ(configuration->Item("Walk"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(configuration->Item("Run"), engine::Vector3(4, 5, 6));
    try {
        configuration->Item("run"); // ordinal, case-sensitive
        FAIL() << "found an entry for an unknown name";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "key: no configuration named \"run\"");
    }
}

TEST_F(ComponentExampleConfigurationTest, TheBasePropertyKeepsItsOwnValueApartFromActiveMode) {
    // The JSON wrote Walk to ActiveMode, yet this reads empty: the two names differ only in the
    // case of their first letter and hold separate values.
    EXPECT_EQ(configuration->activeMode(), "");
    configuration->SetactiveMode("Run");
    EXPECT_EQ(configuration->activeMode(), "Run");
    const engine::FieldInfo* stored = configuration->GetType().FindField("ActiveMode");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::get<std::string>(stored->get(*configuration)), "Walk");
    const engine::FieldInfo* property = configuration->GetType().FindField("activeMode");
    ASSERT_NE(property, nullptr);
    // A write through the reflected field must reach the same value that activeMode() returns.
    property->set(*configuration, engine::Value(std::string("Idle")));
    EXPECT_EQ(configuration->activeMode(), "Idle");
}

} // namespace
} // namespace toolkit
