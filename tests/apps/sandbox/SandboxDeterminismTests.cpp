// The same script gives the same state, bit for bit, in every run and on every
// build; a stored hash of one run's dump catches a change that breaks that.
// A change that means to alter the outcome (physics, templates, the menu's
// layout, the starting field) changes the hash too: the failure prints the new
// value, to be stored in kStoredHash once the new outcome has been checked.

#include <cinttypes>
#include <cstdio>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace sandbox_app_testing {
namespace {

constexpr int kFrames = 180;
constexpr std::uint64_t kStoredHash = 0xe02640fc1c1afb28ull;

// FNV-1a over the dump's text; the log is left out, as it names temporary files.
std::uint64_t HashOf(json dump) {
    dump.erase("log");
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : dump.dump()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64 "ull", value);
    return text;
}

class SandboxDeterminismTest : public SandboxAppTest {};

TEST_F(SandboxDeterminismTest, AScriptedRunIsBitIdenticalAndMatchesTheStoredHash) {
    const json events =
        Read(std::filesystem::path(SANDBOX_SOURCE_DIR) / "tests/fixtures/scripts/determinism.json")
            .at("events");
    const RunResult first = Run(events, kFrames);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_GE(first.dump.at("registry").size(), 4u) << "the script spawned its things";
    const RunResult second = Run(events, kFrames);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(first.dump, second.dump);
    EXPECT_EQ(Hex(HashOf(first.dump)), Hex(kStoredHash))
        << "the outcome of tests/fixtures/scripts/determinism.json changed; if that is meant, "
           "store the new value in kStoredHash";
}

} // namespace
} // namespace sandbox_app_testing
