/*
 * Covers the JavaObject wrapper against a RecordingHost: C++ arguments are turned into host values
 * on the way out, and answers are converted to the requested type on the way back. The fixture
 * installs the host as the backend, and the tests then read the recorded calls in order,
 * constructors included. Further tests pin down which backend an object talks to, how long a proxy
 * lives and how empty names are reported.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/host/Host.h"
#include "engine/platform/host/JavaObject.h"
#include "engine/platform/host/NullHost.h"
#include "engine/platform/host/RecordingHost.h"
#include "tests/engine/platform/host/ProbeProxy.h"

namespace engine {
namespace {

class JavaObjectTest : public ::testing::Test {
protected:
    // The host member is already built here, because default member initializers run before the
    // constructor body.
    JavaObjectTest() { Host::SetBackend(host); }
    ~JavaObjectTest() override { Host::SetBackend(nullptr); }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(JavaObjectTest, ArgumentsCrossInTheirHostShapes) {
    auto proxy = std::make_shared<testing::ProbeProxy>();
    JavaObject other("pkg.Other");
    // The literals pick the host types: 7 crosses as a 32-bit integer, the shifted value as
    // 64-bit, 1.5f and 2.5 as float and double, and the character array as an owned string.
    JavaObject object("pkg.Bridge", 7, std::int64_t{1} << 40, 1.5f, 2.5, true, "text");
    object.Call("take", proxy, other, std::string("owned"));

    const auto calls = host->calls();
    // Entry 0 is the constructor of pkg.Other, entry 1 that of pkg.Bridge and entry 2 the call to
    // take.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, HostCallKind::NewObject);
    EXPECT_EQ(calls[1].method, RecordingHost::kConstructor);
    EXPECT_EQ(calls[1].object, object.id());
    EXPECT_EQ(calls[1].args, (HostArgs{std::int32_t{7}, std::int64_t{1} << 40, 1.5f, 2.5, true,
                                       std::string("text")}));
    EXPECT_EQ(calls[2].className, "pkg.Bridge");
    EXPECT_EQ(calls[2].method, "take");
    // A wrapper passed as an argument is reduced to a reference holding its id, while a proxy
    // crosses as the shared pointer itself, so the comparison is by identity.
    EXPECT_EQ(calls[2].args, (HostArgs{std::shared_ptr<JavaProxy>(proxy), HostObjectRef{other.id()},
                                       std::string("owned")}));
    EXPECT_NE(object.id(), other.id());
}

TEST_F(JavaObjectTest, ResultsAndStaticsReadAsTheAskedTypeOrItsDefault) {
    host->SetStatic("pkg.Bridge", "VERSION", std::int32_t{3});
    host->SetStatic("pkg.Bridge", "NAME", std::string("bridge"));
    JavaObject object("pkg.Bridge");
    EXPECT_EQ(object.GetStatic<std::int32_t>("VERSION"), 3);
    EXPECT_EQ(object.GetStatic<std::string>("NAME"), "bridge");
    EXPECT_EQ(object.Call<std::int32_t>("unanswered"), 0) << "nothing reads as T{}";
    EXPECT_EQ(object.CallStatic<std::string>("unanswered"), "");
    EXPECT_EQ(host->CallsTo("VERSION").front().kind, HostCallKind::GetStatic);
    EXPECT_EQ(host->CallsTo("unanswered").back().kind, HostCallKind::CallStatic);
    // VERSION holds the integer 3. Reading it as bool must throw rather than convert, and the
    // message names the class, the member and the type really returned.
    try {
        object.GetStatic<bool>("VERSION");
        ADD_FAILURE() << "a mismatched result must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "pkg.Bridge.VERSION returned a int, not the type the caller "
                                   "asked for");
    }
}

TEST_F(JavaObjectTest, EmptyNamesAreArgumentErrorsNamingTheParameter) {
    // Pairs a call that passes an empty name with the parameter the error must blame, for example
    // "className must not be empty".
    struct Case {
        const char* parameter;
        std::function<void()> call;
    };
    JavaObject object("pkg.Bridge");
    const std::vector<Case> cases = {
        {"className",
         [] {
             JavaObject empty("");
         }},
        {"interfaceName",
         [] {
             testing::ProbeProxy unnamed("");
         }},
        {"method",
         [&] {
             object.Call("");
         }},
        {"method",
         [&] {
             object.CallStatic("");
         }},
        {"field",
         [&] {
             object.GetStatic<int>("");
         }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.parameter;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string(c.parameter) + " must not be empty");
        }
    }
}

TEST_F(JavaObjectTest, AnObjectKeepsTheBackendItWasCreatedWith) {
    JavaObject object("pkg.Bridge");
    // The existing object goes on reporting to the recording host; objects made from here on reach
    // the NullHost.
    Host::SetBackend(std::make_shared<NullHost>());
    object.Call("later");
    JavaObject unrecorded("pkg.Bridge");
    unrecorded.Call("never");
    EXPECT_EQ(host->CallsTo("later").size(), 1u);
    EXPECT_TRUE(host->CallsTo("never").empty());
    EXPECT_EQ(unrecorded.Call<std::string>("anything"), "") << "no host answers nothing";
}

TEST_F(JavaObjectTest, AProxyHandedOverLivesOnAfterEveryoneDropsIt) {
    std::weak_ptr<testing::ProbeProxy> watch;
    {
        auto proxy = std::make_shared<testing::ProbeProxy>();
        watch = proxy;
        JavaObject object("pkg.Bridge");
        object.Call("setBridgeCallback", proxy);
    }
    // Replacing the fixture's pointer and clearing the backend drops both references to the host
    // that recorded the call. The proxy must therefore be kept alive by something other than that
    // host, the wrapper or the caller.
    host = std::make_shared<RecordingHost>();
    Host::SetBackend(nullptr);
    ASSERT_FALSE(watch.expired()) << "the host may call it at any later time";
    watch.lock()->Invoke("onAdClose", {});
    EXPECT_EQ(watch.lock()->closes.load(), 1);
}

TEST_F(JavaObjectTest, ObjectsTheHostReturnedAreWrappedAndStaticsReadWithoutAnObject) {
    host->SetStatic("pkg.Player", "current", HostObjectRef{41});
    const auto current = JavaObject::StaticField<HostObjectRef>("pkg.Player", "current");
    // Wrapping attaches a class name to an id the host already gave out. No constructor is
    // recorded, so the three calls are one static read and two vibrates.
    JavaObject wrapped = JavaObject::Wrap(current, "pkg.Activity");
    wrapped.Call("vibrate", std::int64_t{16});
    wrapped.Call("vibrate", HostLongArray{0, 10, 20}, 1);

    const auto calls = host->calls();
    ASSERT_EQ(calls.size(), 3u) << "neither reading the static nor wrapping makes an object";
    EXPECT_EQ(calls[0].kind, HostCallKind::GetStatic);
    EXPECT_EQ(calls[1].object, 41u);
    EXPECT_EQ(calls[1].className, "pkg.Activity");
    EXPECT_EQ(calls[1].args, (HostArgs{std::int64_t{16}}));
    EXPECT_EQ(calls[2].args, (HostArgs{HostLongArray{0, 10, 20}, std::int32_t{1}}));
    EXPECT_EQ(HostValueTypeName(calls[2].args[0]), "long[]");
    // A valid reference does not excuse an empty class name.
    EXPECT_THROW(JavaObject::Wrap(current, ""), std::invalid_argument);
}

} // namespace
} // namespace engine
