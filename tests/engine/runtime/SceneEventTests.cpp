/*
 * Checks events whose listeners are bound by name, as data, next to ordinary callbacks. Bind
 * describes a target object, component and member; Invoke finds that member through the type
 * information EventReceiver registers, converts the values and calls or writes it. The receiver
 * logs its calls in order, so the tests can compare what ran and with which values. Failed
 * bindings are read from the captured log, and a global observer sees the values of each
 * invocation made while it is set.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// A target for bound listeners: methods, a stored field and a property.
class EventReceiver : public Behaviour {
    ENGINE_COMPONENT(EventReceiver, Behaviour)
public:
    float speed = 0.0f;
    Ref<SceneObject> peer;
    std::vector<std::string> calls;
    SceneEvent<float, int> onPair;

    void Ping() { calls.push_back("Ping"); }
    void Place(Vector3 offset, Color tint) {
        calls.push_back("Place " + std::to_string(offset.y) + " " + std::to_string(tint.g));
    }
    void Count(int count) { calls.push_back("Count " + std::to_string(count)); }
    std::string label() const { return label_; }
    // Logging here lets a test tell that a bound property went through its setter instead of
    // straight into the field.
    void SetLabel(std::string label) {
        label_ = std::move(label);
        calls.push_back("SetLabel " + label_);
    }

private:
    std::string label_;
};

// The strings given here are the names that bound listeners use. A member missing from this list
// could not be found by a binding, whatever its C++ name.
const TypeInfo& EventReceiver::StaticType() {
    static const TypeInfo& type = DefineComponent<EventReceiver, Behaviour>(
        "EventReceiver", [](TypeBuilder<EventReceiver>& t) {
            t.Field("speed", &EventReceiver::speed)
                .Field("peer", &EventReceiver::peer)
                .Field("onPair", &EventReceiver::onPair)
                .Property("label", &EventReceiver::label, &EventReceiver::SetLabel)
                .Method("Ping", &EventReceiver::Ping)
                .Method("Place", &EventReceiver::Place)
                .Method("Count", &EventReceiver::Count);
        });
    return type;
}

class SceneEventTest : public ::testing::Test {
protected:
    // Fills either the property or the method name and leaves the other empty. The constants stay
    // empty too, so the listener uses the event's own arguments unless the test adds some.
    BoundListener Bind(std::string member, bool property = false) {
        BoundListener listener(Ref<SceneObject>(&object), "EventReceiver", "");
        (property ? listener.property : listener.method) = std::move(member);
        return listener;
    }
    World world;
    // Members are initialised in the order they are declared: the world must come before its
    // objects, and this object before the receiver added to it.
    SceneObject& object = world.scene().CreateObject("Receiver");
    EventReceiver& receiver = object.AddComponent<EventReceiver>();
    SceneObject& other = world.scene().CreateObject("Other");
};

TEST_F(SceneEventTest, BoundConstantsReplaceTheEventsArguments) {
    SceneEvent<int> event;
    BoundListener place = Bind("Place");
    // The Vector4 is converted to the Color parameter, so tint.g is 0.5.
    place.arguments = {Value(Vector3(0, 2, 0)), Value(Vector4(1, 0.5f, 0, 1))};
    BoundListener count = Bind("Count");
    count.arguments = {Value(std::int64_t(42))};
    event.AddBoundListener(place);
    event.AddBoundListener(count);
    event.AddBoundListener(Bind("Count")); // takes the event's own argument
    event.Invoke(7);
    EXPECT_EQ(receiver.calls,
              (std::vector<std::string>{"Place 2.000000 0.500000", "Count 42", "Count 7"}));
}

TEST_F(SceneEventTest, BoundPropertiesTakeAConstantOrTheFirstArgument) {
    SceneEvent<float> event;
    // Without a constant the event's first argument, 2.5, is written to the field.
    event.AddBoundListener(Bind("speed", true));
    BoundListener label = Bind("label", true);
    label.arguments = {Value(std::string("Run"))};
    event.AddBoundListener(label);
    BoundListener peer = Bind("peer", true);
    peer.arguments = {Value(Ref<Object>(&other))};
    event.AddBoundListener(peer);
    event.Invoke(2.5f);
    EXPECT_FLOAT_EQ(receiver.speed, 2.5f);
    EXPECT_EQ(receiver.label(), "Run");
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"SetLabel Run"})); // the setter ran
    EXPECT_EQ(receiver.peer.get(), &other);
}

TEST_F(SceneEventTest, APropertyCanTakeALaterArgumentOfTheEvent) {
    SceneEvent<float, float> event;
    BoundListener label = Bind("label", true);
    // The index counts from zero, so 1 picks 75 and skips 100; the float is then converted to the
    // label's string type.
    label.argument = 1;
    event.AddBoundListener(label);
    event.Invoke(100.0f, 75.0f);
    EXPECT_EQ(receiver.label(), "75");
}

TEST_F(SceneEventTest, BadBindingsAreLoggedAndTheOthersStillRun) {
    LogCapture log;
    SceneEvent<> event;
    BoundListener wrongArity = Bind("Count");
    // Count takes one parameter, so two constants match no overload and the call is refused.
    wrongArity.arguments = {Value(1.0), Value(2.0)};
    event.AddBoundListener(wrongArity);
    // The event has no arguments and the binding no constant, which leaves the property without a
    // source.
    event.AddBoundListener(Bind("speed", true)); // nothing to write
    BoundListener badValue = Bind("Count");
    // This text cannot be converted to an int, so the member is found but not called.
    badValue.arguments = {Value(std::string("many"))};
    event.AddBoundListener(badValue);
    event.AddBoundListener(Bind("Ping"));
    event.Invoke();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping"}));
    EXPECT_TRUE(log.Contains("scene event: \"Receiver\" has no EventReceiver.Count taking 2 "
                             "argument(s)"));
    EXPECT_TRUE(log.Contains("scene event: no value to write to EventReceiver.speed"));
    // One line for each of the three bad bindings; the good one logs nothing.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(SceneEventTest, OwnedListenersAreDroppedWithTheirOwner) {
    SceneEvent<int> event;
    int owned = 0;
    int free = 0;
    auto& owner = other.AddComponent<EventReceiver>();
    event.AddListener(owner, [&](int value) { owned += value; });
    event.AddListener([&](int value) { free += value; });
    event.Invoke(1);
    Destroy(owner);
    // The owner still counts as alive here, so owned reaches 1 + 10 = 11. Only the 100 sent after
    // the frame misses it, while the listener without an owner gets all three: 111.
    event.Invoke(10); // destruction is carried out at the end of the frame
    world.Frame(0.02f);
    event.Invoke(100);
    EXPECT_EQ(owned, 11);
    EXPECT_EQ(free, 111);
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(SceneEventTest, TheObserverSeesEveryInvocationWithItsValues) {
    std::vector<std::pair<const SceneEventBase*, std::vector<Value>>> seen;
    // The observer is static and covers every event, and this one holds a reference to a local. It
    // has to be cleared before the test ends, or a later event would write to a dead vector.
    SceneEventBase::SetObserver([&](const SceneEventBase& event, std::span<const Value> args) {
        seen.emplace_back(&event, std::vector<Value>(args.begin(), args.end()));
    });
    receiver.onPair.Invoke(1.5f, 3);
    SceneEventBase::SetObserver({});
    receiver.onPair.Invoke(0.0f, 0);
    ASSERT_EQ(seen.size(), 1u);
    // The float arrives as a double and the int as a 64-bit integer, the forms in which Value
    // holds numbers here.
    EXPECT_EQ(seen[0].second, (std::vector<Value>{Value(1.5), Value(std::int64_t(3))}));
    // The address leads back to the component and the member's name.
    const FieldInfo* field = receiver.GetType().FindField("onPair");
    ASSERT_TRUE(field && field->address);
    EXPECT_EQ(field->address(receiver), static_cast<const void*>(seen[0].first));
}

} // namespace
} // namespace engine
