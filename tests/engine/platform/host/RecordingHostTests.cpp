/*
 * Tests the recording host directly, without the JavaObject layer. Calls go in with an object id,
 * class, method and arguments; they come back out as a list stamped with game time. Proxies found
 * among the arguments are remembered so that a test can play the host and fire a callback, and a
 * small built-in activity answers service requests.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/host/HostActivity.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/World.h"
#include "tests/engine/platform/host/ProbeProxy.h"

namespace engine {
namespace {

TEST(RecordingHostTest, RecordsEachCallWithTheGameTimeItWasMadeAt) {
    RecordingHost host;
    host.Call(0, "pkg.A", "outside", {});
    World world;
    world.Step(4, 0.25f);
    const HostObjectId id = host.NewObject("pkg.A", {});
    host.Call(id, "pkg.A", "inside", {std::int32_t{1}});

    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].time, 0.0) << "no world, no game time";
    // Compared with the world's own clock, so the test does not depend on how four frames of 0.25
    // s add up.
    EXPECT_EQ(calls[1].time, world.time().time);
    EXPECT_GT(calls[1].time, 0.0);
    EXPECT_EQ(calls[2].object, id);
    EXPECT_EQ(host.CallsTo("inside").size(), 1u);
}

TEST(RecordingHostTest, FiresTheLatestProxyFromAnyThreadAndKeepsEachProxyOnce) {
    RecordingHost host;
    EXPECT_FALSE(host.Fire("onAdClose")) << "nothing handed over yet";
    auto first = std::make_shared<testing::ProbeProxy>();
    auto second = std::make_shared<testing::ProbeProxy>();
    host.Call(1, "pkg.A", "set", {first});
    // This call brings in second and repeats first. A proxy already known keeps its place, so the
    // list stays first, second, and second is the one that Fire reaches, although first is the
    // last argument.
    host.Call(1, "pkg.A", "set", {second, first});

    bool fired = false;
    std::thread::id firedOn;
    std::thread hostThread([&] {
        firedOn = std::this_thread::get_id();
        fired = host.Fire("onAdClose");
    });
    // The join orders the thread's writes before the reads below, which is why fired and firedOn
    // can be plain variables.
    hostThread.join();
    EXPECT_TRUE(fired);
    EXPECT_EQ(second->closes.load(), 1);
    EXPECT_EQ(second->lastThread.load(), firedOn);
    EXPECT_EQ(first->closes.load(), 0);
    EXPECT_EQ(host.proxies(), (std::vector<std::shared_ptr<JavaProxy>>{first, second}));
}

TEST(RecordingHostTest, PlaysTheActivityAndHandsOutOneObjectPerService) {
    RecordingHost host;
    using namespace host_activity;
    const std::string player(kPlayerClass);
    const std::string getService(kGetSystemService);
    const HostValue activity = host.GetStatic(player, std::string(kCurrentActivity));
    ASSERT_TRUE(std::holds_alternative<HostObjectRef>(activity));
    const HostObjectId activityId = std::get<HostObjectRef>(activity).id;
    EXPECT_NE(activityId, 0u);
    EXPECT_EQ(host.GetStatic(player, std::string(kCurrentActivity)), activity) << "one activity";
    // The class name "a" is arbitrary: the answer depends on the activity's id, the method and the
    // service name. Asking for the vibrator again must return the same object.
    const HostValue vibrator = host.Call(activityId, "a", getService, {std::string("vibrator")});
    const HostValue audio = host.Call(activityId, "a", getService, {std::string("audio")});
    EXPECT_EQ(host.Call(activityId, "a", getService, {std::string("vibrator")}), vibrator);
    EXPECT_NE(vibrator, audio);
    EXPECT_NE(std::get<HostObjectRef>(vibrator).id, activityId);
    EXPECT_EQ(host.Call(activityId + 7, "a", getService, {std::string("vibrator")}), HostValue{})
        << "only the activity hands out services";
    const HostObjectId vibratorId = std::get<HostObjectRef>(vibrator).id;
    // A method with no scripted answer returns an empty value but is still recorded with its
    // arguments.
    EXPECT_EQ(host.Call(vibratorId, "v", "vibrate", {HostLongArray{0, 20}, std::int32_t{-1}}),
              HostValue{});
    EXPECT_EQ(host.CallsTo("vibrate").front().args,
              (HostArgs{HostLongArray{0, 20}, std::int32_t{-1}}));
}

} // namespace
} // namespace engine
