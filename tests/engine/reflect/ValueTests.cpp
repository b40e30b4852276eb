/*
 * Exercises conversions between Value kinds and the type descriptions that read, write, copy and
 * call members by name. Reflected describes itself in StaticType; the tests look its members up
 * there or in the registry and pass Values through their set, get, invoke and copy functions. A
 * value that does not fit is refused with std::invalid_argument, and the member keeps what it
 * held. Tests that touch an instance first create it in a World.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

TEST(ValueTest, ConversionsAmongNumbersBooleansAndText) {
    struct Case {
        Value from;
        std::int64_t asInt;
        double asDouble;
        bool asBool;
        std::string asText;
    };
    // Conversion to an integer rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    // The text "0.5" follows the same rule and gives 0, yet it is true as a boolean because the
    // number itself is not zero.
    const std::vector<Case> cases = {
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value(3.5), 4, 3.5, true, "3.5"},
        {Value(-2.5), -2, -2.5, true, "-2.5"},
        {Value(std::int64_t{7}), 7, 7.0, true, "7"},
        {Value(true), 1, 1.0, true, "True"},
        {Value(std::string("12")), 12, 12.0, true, "12"},
        {Value(std::string("0.5")), 0, 0.5, true, "0.5"},
        {Value(0.0), 0, 0.0, false, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt(c.from), c.asInt) << ToText(c.from);
        EXPECT_EQ(ToDouble(c.from), c.asDouble) << ToText(c.from);
        EXPECT_EQ(ToBool(c.from), c.asBool) << ToText(c.from);
        EXPECT_EQ(ToText(c.from), c.asText);
    }
    // Text is read for its meaning, so a string that is not empty can still be false.
    EXPECT_EQ(ToBool(Value(std::string("false"))), false);
    EXPECT_THROW(ToInt(Value(std::string("twelve"))), std::invalid_argument);
    EXPECT_THROW(ToInt(Value(std::numeric_limits<double>::infinity())), std::invalid_argument);
    EXPECT_THROW(ToInt(Value(Vector3(1, 2, 3))), std::invalid_argument);
    EXPECT_THROW(ValueAs<Vector3>(Value(1.0)), std::invalid_argument);
}

class Reflected : public Component {
    ENGINE_COMPONENT(Reflected, Component)
public:
    int count = 1;
    float speed = 2.0f;
    Vector3 offset;
    int doubled = 0;
    Ref<Component> buddy;
    std::string secret;
    std::vector<int> list;
    int Count() const { return count; }
    void SetCount(int value) { count = value; }
    int Double(int value) {
        doubled = value * 2;
        return doubled;
    }
};

// The local static builds the description on the first call and returns the same object
// afterwards, so descriptions can be compared by address.
const TypeInfo& Reflected::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Reflected, Component>("Reflected", [](TypeBuilder<Reflected>& t) {
            // The order of these calls is the order in which OwnFields lists the members.
            // Private() applies to the field named just before it, here secret.
            t.Field("count", &Reflected::count)
                .Field("speed", &Reflected::speed)
                .Field("offset", &Reflected::offset)
                .Field("buddy", &Reflected::buddy)
                .Field("secret", &Reflected::secret)
                .Private()
                .Field("list", &Reflected::list)
                .Property("Count", &Reflected::Count, &Reflected::SetCount)
                .Method("Double", &Reflected::Double);
        });
    return type;
}

TEST(ValueTest, ConversionsOutsideTheFieldTypeAreRefused) {
    EXPECT_THROW(ToInt(Value(1e39)), std::invalid_argument);
    // This is 2^63, one more than the largest 64-bit integer. That largest integer rounds to this
    // same double, so a range check has to exclude the bound itself.
    EXPECT_THROW(ToInt(Value(9223372036854775808.0)), std::invalid_argument);
    EXPECT_THROW(ValueAs<float>(Value(1e39)), std::invalid_argument);
    // 2^32 + 1 would become 1 if it were merely cut to 32 bits, and the -1 below would wrap to
    // 255.
    EXPECT_THROW(ValueAs<int>(Value(std::int64_t{4294967297})), std::invalid_argument);
    EXPECT_THROW(ValueAs<std::uint8_t>(Value(std::int64_t{-1})), std::invalid_argument);
    EXPECT_EQ(ValueAs<std::uint8_t>(Value(std::int64_t{255})), 255);
    EXPECT_EQ(ValueAs<float>(Value(-3.0e38)), -3.0e38f);
}

TEST(TypeInfoTest, FieldsPropertiesAndMethodsByName) {
    World world;
    auto& reflected = world.scene().CreateObject("R").AddComponent<Reflected>();
    const TypeInfo* type = TypeRegistry::Instance().Find("Reflected");
    ASSERT_EQ(type, &Reflected::StaticType());
    EXPECT_TRUE(type->IsA(Component::StaticType()));
    type->FindField("speed")->set(reflected, Value(std::string("4.5")));
    EXPECT_EQ(reflected.speed, 4.5f);
    type->FindField("count")->set(reflected, Value(2.5)); // half to even
    EXPECT_EQ(reflected.count, 2);
    // Count reads the same int through its getter, so it shows the 2 just written to the field. As
    // a property it is not marked as stored.
    EXPECT_EQ(ToInt(type->FindField("Count")->get(reflected)), 2);
    EXPECT_FALSE(type->FindField("Count")->stored);
    type->FindField("offset")->set(reflected, Value(Vector3(1, 2, 3)));
    EXPECT_EQ(reflected.offset, Vector3(1, 2, 3));
    const Value args[] = {Value(std::int64_t{21})};
    EXPECT_EQ(ToInt(type->FindMethod("Double", 1)->invoke(reflected, args)), 42);
    // A method is found by name and number of arguments together, so Double without arguments does
    // not exist.
    EXPECT_EQ(type->FindMethod("Double", 0), nullptr);
    EXPECT_EQ(type->FindField("nope"), nullptr);
}

TEST(TypeInfoTest, MembersTellTheirKindAndAccess) {
    const TypeInfo& type = Reflected::StaticType();
    // A kind is the index of the Value alternative that carries the member: int goes as a 64-bit
    // integer, float as a double, and a reference to any class as Ref<Object>.
    EXPECT_EQ(type.FindField("count")->kind, Value(std::int64_t{0}).index());
    EXPECT_EQ(type.FindField("speed")->kind, Value(0.0).index());
    EXPECT_EQ(type.FindField("secret")->kind, Value(std::string()).index());
    EXPECT_EQ(type.FindField("offset")->kind, Value(Vector3()).index());
    EXPECT_EQ(type.FindField("buddy")->kind, Value(Ref<Object>()).index());
    EXPECT_EQ(type.FindField("Count")->kind, Value(std::int64_t{0}).index());
    EXPECT_EQ(type.FindField("list")->kind, 0u) << "lists have no value kind";
    EXPECT_TRUE(type.FindField("count")->isPublic);
    EXPECT_FALSE(type.FindField("secret")->isPublic);
}

TEST(TypeInfoTest, WritesThatDoNotFitAreRefused) {
    World world;
    auto& object = world.scene().CreateObject("R");
    auto& reflected = object.AddComponent<Reflected>();
    const TypeInfo& type = Reflected::StaticType();
    // 3e9 fits a 64-bit integer but not an int, which ends at 2147483647. The check after the
    // three writes shows that none of them touched the initial 1.
    EXPECT_THROW(type.FindField("count")->set(reflected, Value(3e9)), std::invalid_argument);
    EXPECT_THROW(type.FindField("count")->set(reflected, Value(1e30)), std::invalid_argument);
    EXPECT_THROW(type.FindField("count")->set(reflected, Value(std::nan(""))),
                 std::invalid_argument);
    EXPECT_EQ(reflected.count, 1);
    // A reference to an object of another class is refused, not stored as empty.
    type.FindField("buddy")->set(reflected, Value(Ref<Object>(reflected)));
    EXPECT_EQ(reflected.buddy.get(), &reflected);
    EXPECT_THROW(type.FindField("buddy")->set(reflected, Value(Ref<Object>(object))),
                 std::invalid_argument);
    EXPECT_EQ(reflected.buddy.get(), &reflected);
    // An empty Value does clear the reference, unlike one that refers to an object of the wrong
    // class.
    type.FindField("buddy")->set(reflected, Value());
    EXPECT_FALSE(reflected.buddy);
}

TEST(TypeInfoTest, CopyAssignsOneDeclaredMemberAtATime) {
    World world;
    auto& from = world.scene().CreateObject("From").AddComponent<Reflected>();
    auto& to = world.scene().CreateObject("To").AddComponent<Reflected>();
    from.count = 7;
    from.list = {1, 2};
    from.buddy = &from;
    const TypeInfo& type = Reflected::StaticType();
    std::vector<std::string> declared;
    for (const FieldInfo& field : type.OwnFields()) {
        declared.push_back(field.name);
        // The property Count has no copy function, so this must be tested before the call. Its
        // value still arrives, through the field count.
        if (field.copy) {
            field.copy(to, from);
        }
    }
    EXPECT_EQ(declared, (std::vector<std::string>{"count", "speed", "offset", "buddy", "secret",
                                                  "list", "Count"}));
    EXPECT_FALSE(type.FindField("Count")->copy) << "properties are not copied";
    EXPECT_EQ(to.count, 7);
    EXPECT_EQ(to.list, from.list);
    // References are copied as they are: one that pointed at its own owner still points at the
    // source, not at the copy.
    EXPECT_EQ(to.buddy.get(), &from);
    EXPECT_EQ(to.name(), "To") << "inherited engine state is not among the declared members";
}

} // namespace
} // namespace engine
