/*
 * Drives a state controller by index, by name and by next/previous, and compares the exact
 * sequence of events it raises. The fixture's listeners all write to one shared journal, so a
 * single list shows both which state was selected and that the before event came first. Tests that
 * need a certain starting state select it and clear the journal before the moves they compare. The
 * last test uses a controller with no states and one built from JSON whose stored index lies past
 * its states.
 */
#include "toolkit/object/ObjectStateController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

// Three states Red, Yellow, Green; every event is journalled as it is raised.
class ObjectStateControllerTest : public ::testing::Test {
protected:
    ObjectStateControllerTest() {
        RegisterToolkitTypes();
        states.States.resize(3);
        static constexpr const char* names[] = {"Red", "Yellow", "Green"};
        for (std::size_t i = 0; i < 3; ++i) {
            states.States[i].name = names[i];
            // The loop index is captured by value so that the listener keeps its own number after
            // the loop ends; names is static and needs no capture.
            states.States[i].OnSelect.AddListener(
                [this, i] { events.push_back(std::string("select ") + names[i]); });
        }
        // Reads the state name while the event is being raised, so the entry names the state being
        // left. Going from Red to Green journals "before Red", which proves the index has not
        // changed yet at that point.
        states.OnBeforeStateChange.AddListener(
            [this] { events.push_back("before " + states.StateName()); });
    }

    engine::World world;
    ObjectStateController& states =
        world.scene().CreateObject("Light").AddComponent<ObjectStateController>();
    std::vector<std::string> events;
};

TEST_F(ObjectStateControllerTest, IndexWritesClampAndRaiseOnlyOnAChange) {
    struct Case {
        int written;
        int selected;
        std::vector<std::string> events;
    };
    // The rows run in order on the same controller, so each starts from the index the row before
    // it selected. 99 clamps to 2, -4 clamps to 0, and writing 0 again raises nothing because the
    // index is already 0.
    const std::vector<Case> cases = {
        {99, 2, {"before Red", "select Green"}},
        {-4, 0, {"before Green", "select Red"}},
        {0, 0, {}},
        {1, 1, {"before Red", "select Yellow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        events.clear();
        states.SetStateIndex(c.written);
        EXPECT_EQ(states.StateIndex(), c.selected);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(ObjectStateControllerTest, NextAndPreviousWrapAroundWithTheBeforeEventFirst) {
    // Starting on the last state makes SelectNext wrap from 2 to 0, and SelectPrevious then wraps
    // back from 0 to 2.
    states.SetStateIndex(2);
    events.clear();
    states.SelectNext();
    EXPECT_EQ(states.StateName(), "Red");
    states.SelectPrevious();
    EXPECT_EQ(states.StateName(), "Green");
    EXPECT_EQ(events, (std::vector<std::string>{"before Green", "select Red", "before Red",
                                                "select Green"}));
}

TEST_F(ObjectStateControllerTest, NamesSelectTheFirstMatchAndUnknownNamesAreIgnored) {
    // Now states 1 and 2 share a name, and the lookup must settle on the lower index.
    states.States[2].name = "Yellow";
    states.SetStateName("Yellow");
    EXPECT_EQ(states.StateIndex(), 1);
    states.SetStateName("Blue");
    EXPECT_EQ(states.StateIndex(), 1);
}

TEST_F(ObjectStateControllerTest, WithoutAValidSelectionNothingIsSelected) {
    engine::LogCapture log;
    auto& empty = world.scene().CreateObject("Empty").AddComponent<ObjectStateController>();
    empty.SetStateIndex(3);
    empty.SelectNext();
    empty.SelectPrevious();
    EXPECT_EQ(empty.StateIndex(), 0);
    EXPECT_EQ(empty.StateName(), "");
    EXPECT_TRUE(log.Contains("ObjectStateController on \"Empty\": stateIndex 0 is outside its 0 "
                             "states; selections do nothing"));

    // A stored index outside the states: no out-of-range read, no selection.
    world.scene().Clear();
    events.clear();
    nlohmann::json file = nlohmann::json::parse(R"({"objects": [{"id": "1", "name": "Light",
        "components": [{"type": "ObjectStateController", "stateIndex": 7,
                        "States": [{"name": "A"}, {"name": "B"}]}]}]})");
    engine::SceneFile::Build(world.scene(), file, "states");
    auto& loaded = *world.scene().Find("Light")->GetComponent<ObjectStateController>();
    EXPECT_EQ(loaded.StateName(), "");
    // The stored 7 is not pulled into the range 0 to 1 by stepping on from it; the selection stays
    // invalid and the name stays empty.
    loaded.SelectNext();
    EXPECT_EQ(loaded.StateName(), "");
}

} // namespace
} // namespace toolkit
