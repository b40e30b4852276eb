/*
 * Checks reading with a size cap, overwriting, and replacing through a temporary file, all against
 * a real file system. The fixture gives each test an empty folder and removes it afterwards.
 * Failures are compared by their full message, including the system's error text, so a change of
 * wording or of the order of checks shows up here. The special files used (a pipe, /dev/zero,
 * /dev/full) tie the tests to Linux.
 */
#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace engine {
namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps tests of this fixture apart when they run in parallel
        // processes.
        dir = std::filesystem::temp_directory_path() /
              ("regular-file-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown, so leftovers are cleared before the folder
        // is made.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Turns the outcome into text for EXPECT_EQ: the message of the error, or "read" on success.
    // Other exception types pass through and fail the test.
    std::string Failure(const std::filesystem::path& file, std::size_t cap) {
        try {
            ReadRegularFile(file, "the file", cap);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "read";
    }

    std::filesystem::path dir;
};

TEST_F(RegularFileTest, ReadsAWholeFileUpToTheCap) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir / "a.txt") << "12345";
    // The cap is inclusive: 5 bytes pass with a cap of 5, and 6 bytes are refused in the next
    // test.
    EXPECT_EQ(ReadRegularFile(dir / "a.txt", "a", 5), "12345");
    std::ofstream(dir / "empty.txt");
    EXPECT_EQ(ReadRegularFile(dir / "empty.txt", "empty", 5), "");
}

TEST_F(RegularFileTest, RefusesWhatIsNotAReadableRegularFileAtOnce) {
    std::ofstream(dir / "big.txt") << "123456";
    // A plain open of a pipe for reading blocks until a writer appears, so a reader that doesn't
    // guard against this would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(Failure(dir / "big.txt", 5), "the file: larger than the cap of 5 bytes");
    EXPECT_EQ(Failure(dir / "pipe", 5), "the file: not a regular file") << "no wait for a writer";
    EXPECT_EQ(Failure(dir, 5), "the file: not a regular file");
    // This device never ends, so its type has to be what stops the read, not the cap.
    EXPECT_EQ(Failure("/dev/zero", kTextFileCap), "the file: not a regular file");
    EXPECT_EQ(Failure(dir / "missing", 5), "the file: cannot be read (No such file or directory)");
}

TEST_F(RegularFileTest, WritesReplaceTheFileAndFailLoudly) {
    WriteWholeFile(dir / "out.txt", "first, longer");
    // The second text is shorter on purpose: without truncation the file would hold "second
    // longer".
    WriteWholeFile(dir / "out.txt", "second");
    EXPECT_EQ(ReadRegularFile(dir / "out.txt", "out", 100), "second");
    const auto failure = [](const std::filesystem::path& file) {
        try {
            WriteWholeFile(file, "text");
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("written");
    };
    EXPECT_EQ(failure(dir / "missing" / "out.txt"),
              "cannot write \"" + (dir / "missing" / "out.txt").string() +
                  "\": cannot be opened (No such file or directory)");
    EXPECT_EQ(failure(dir),
              "cannot write \"" + dir.string() + "\": cannot be opened (Is a directory)");
    // This device opens normally but refuses the data. With buffered output the error may appear
    // only on flush or close, so success must not be reported before that.
    EXPECT_EQ(failure("/dev/full"),
              "cannot write \"/dev/full\": not written in full (No space left on device)");
    EXPECT_EQ(failure(""), "cannot write \"\": an empty file name (No such file or directory)");
}

TEST_F(RegularFileTest, AReplacementInterruptedBeforeTheRenameLeavesTheOldFile) {
    const std::filesystem::path file = dir / "save.json";
    ReplaceWholeFile(file, "old");
    EXPECT_EQ(ReadRegularFile(file, "save", 100), "old");
    // The callback runs after the new text is prepared and before the rename, and its exception
    // must reach the caller.
    EXPECT_THROW(ReplaceWholeFile(file, "new", [] { throw std::runtime_error("crash"); }),
                 std::runtime_error);
    EXPECT_EQ(ReadRegularFile(file, "save", 100), "old");
    // The folder must hold save.json alone, so the temporary file is removed on the failure path
    // too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
        << "no temporary file is left behind";
    ReplaceWholeFile(file, "new");
    EXPECT_EQ(ReadRegularFile(file, "save", 100), "new");
    EXPECT_THROW(ReplaceWholeFile(dir / "missing" / "save.json", "x"), std::runtime_error);
}

} // namespace
} // namespace engine
