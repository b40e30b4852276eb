/*
 * Checks how a saved field is written to disk and read back. Each test works in its own folder
 * under the system's temporary directory, cleared before and after, and fields are compared by
 * their JSON form. An interrupted write and unreadable files are the two kinds of failure covered.
 */
#include "sandbox/world/SavedFieldFile.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/sandbox/world/SavedFieldSample.h"

namespace sandbox {
namespace {

using saved_field_testing::Sample;

class SavedFieldFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("saved-field-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown, so leftovers are cleared here too.
        // Removing a folder that does not exist is no error.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SavedFieldFileTest, ASaveInterruptedBeforeTheRenameLeavesThePreviousSaveReadable) {
    const std::filesystem::path file = dir_ / "slots" / "slot-1.json";
    SavedField first = Sample();
    WriteSavedField(file, first); // makes the folder too
    SavedField second = Sample();
    second.things.pop_back();
    // The callback throws partway through the write, and the exception must reach the caller with
    // the two-thing save still in place.
    EXPECT_THROW(WriteSavedField(file, second, [] { throw std::runtime_error("power cut"); }),
                 std::runtime_error);
    EXPECT_EQ(ReadSavedField(file).ToJson(), first.ToJson());
    WriteSavedField(file, second);
    EXPECT_EQ(ReadSavedField(file).things.size(), 1u);
}

TEST_F(SavedFieldFileTest, AFileThatIsNotASaveIsRefusedNamingTheFile) {
    std::filesystem::create_directories(dir_);
    const std::filesystem::path file = dir_ / "slot-2.json";
    // The first text is JSON cut short, the second is valid JSON of the wrong shape.
    for (const std::string content : {"{\"format\": \"sandbox-field\", \"vers", "[1, 2]"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read.
        std::ofstream(file) << content;
        try {
            ReadSavedField(file);
            ADD_FAILURE() << content;
        } catch (const SavedFieldError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(ReadSavedField(dir_ / "missing.json"), SavedFieldError);
}

} // namespace
} // namespace sandbox
