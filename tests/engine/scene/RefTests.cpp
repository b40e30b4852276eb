/*
 * Takes references to an object, a component and an interface of that component, destroys the
 * object and checks that they all read empty afterwards.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/runtime/World.h"

namespace engine {
namespace {

class Marker {
public:
    virtual ~Marker() = default;
};

class Marked : public Component, public Marker {
    ENGINE_COMPONENT(Marked, Component)
};

const TypeInfo& Marked::StaticType() {
    static const TypeInfo& type = DefineComponent<Marked, Component>("Marked");
    return type;
}

TEST(RefTest, ReadsEmptyOnceTheTargetIsDestroyed) {
    World world;
    auto& object = world.scene().CreateObject("A");
    auto& marked = object.AddComponent<Marked>();
    Ref<SceneObject> objectRef(&object);
    Ref<Component> componentRef(&marked);
    // Marker is no Component, so the reference is given the owning component as well as the
    // interface pointer.
    Ref<Marker> interfaceRef(marked, static_cast<Marker*>(&marked));
    Ref<Marked> copy = componentRef.As<Marked>();
    EXPECT_EQ(copy.get(), &marked);
    EXPECT_EQ(interfaceRef.get(), &marked);
    EXPECT_TRUE(objectRef == Ref<SceneObject>(&object));

    std::unordered_set<Ref<Component>> set{componentRef};
    EXPECT_TRUE(set.contains(Ref<Component>(&marked)));

    // Destroy only queues the object; the frame that follows carries it out.
    world.scene().Destroy(object);
    world.Frame(0.01f);
    for (bool alive : {static_cast<bool>(objectRef), static_cast<bool>(componentRef),
                       static_cast<bool>(interfaceRef), static_cast<bool>(copy)}) {
        EXPECT_FALSE(alive);
    }
    // IsDestroyed tells a reference that lost its target from one that never had any, though both
    // read as false.
    EXPECT_TRUE(objectRef.IsDestroyed());
    EXPECT_FALSE(Ref<SceneObject>().IsDestroyed());
    EXPECT_EQ(objectRef.get(), nullptr);
}

} // namespace
} // namespace engine
