/*
 * Checks the JSON form of a saved field without touching the disk. One test sends the shared
 * sample through ToJson and FromJson; the other damages a good document one place at a time and
 * expects an error that names the place or the problem.
 */
#include "sandbox/world/SavedField.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/sandbox/world/SavedFieldSample.h"

namespace sandbox {
namespace {

using saved_field_testing::Sample;

TEST(SavedFieldTest, ADocumentReadsBackAsWritten) {
    const SavedField field = Sample();
    const SavedField read = SavedField::FromJson(field.ToJson());
    // Equal JSON would not reveal a member that ToJson leaves out, so the states below are also
    // checked directly.
    EXPECT_EQ(read.ToJson(), field.ToJson());
    ASSERT_EQ(read.things.size(), 2u);
    EXPECT_EQ(read.things[0].kind, TypeRagdoll::Apple);
    EXPECT_FALSE(read.things[0].alive);
    EXPECT_EQ(read.things[0].bodies[0].path, (std::vector<int>{0, 2}));
    EXPECT_TRUE(read.things[1].frozen);
    EXPECT_FALSE(read.things[1].intact);
}

TEST(SavedFieldTest, DamagedOrForeignDocumentsAreRefusedNamingTheProblem) {
    struct Case {
        std::string what;
        nlohmann::json document;
        std::string message;
    };
    const nlohmann::json good = Sample().ToJson();
    // Works on a copy, so the damage of one case does not reach the next. The pointer
    // "/things/0/position/1" replaces only the y of the first thing's position.
    const auto with = [&good](const std::string& pointer, nlohmann::json value) {
        nlohmann::json changed = good;
        changed[nlohmann::json::json_pointer(pointer)] = std::move(value);
        return changed;
    };
    // The helper can only set a value, so a missing member needs its own document.
    nlohmann::json noThings = good;
    noThings.erase("things");
    const Case cases[] = {
        {"a script", {{"events", nlohmann::json::array()}}, "not a saved field"},
        {"an array", nlohmann::json::array(), "not a saved field"},
        {"a later version", with("/version", 2), "another version"},
        {"no things", noThings, "the document: expected an object with \"things\""},
        {"a bad kind", with("/things/1/kind", "animal"), "/things/1/kind: expected"},
        {"a bad character", with("/things/0/type", "Dog"), "/things/0/type: expected a character"},
        {"a text position", with("/things/0/position/1", "up"), "/things/0/position/1"},
        {"not a rotation", with("/things/0/rotation", {0, 0, 0, 0}), "unit quaternion"},
        {"a negative index", with("/things/0/bodies/0/path/0", -1), "child indices"},
        {"a wide view", with("/camera/fov", 180), "/camera/fov"},
    };
    for (const Case& c : cases) {
        try {
            SavedField::FromJson(c.document);
            ADD_FAILURE() << c.what << " was read";
        } catch (const SavedFieldError& error) {
            // Only a fragment of the message is matched, which leaves the rest of its wording free
            // to change.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

} // namespace
} // namespace sandbox
