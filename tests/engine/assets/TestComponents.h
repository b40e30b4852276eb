#pragma once
// Components that exist only to exercise scene files.

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "tests/engine/HookProbe.h"

namespace engine::testing {

// Acts on other objects at chosen frames (during its Update).
class LifecycleDirector : public Behaviour {
    ENGINE_COMPONENT(LifecycleDirector, Behaviour)
public:
    int spawnAt = -1;
    int deactivateAt = -1;
    Ref<SceneObject> deactivateTarget;
    int wakeAt = -1;
    Ref<SceneObject> wakeTarget;
    int destroyAt = -1;
    Ref<SceneObject> destroyTarget;
    int frame = 0;

    void Start() override;
    void Update() override;
};

enum class LinkMode { Off = 0, Once = 1, Always = 5 };

// A class derived from a scene event keeps the file form of its base.
class NamedEvent : public SceneEvent<std::string> {};

// Holds one field of every kind scene files support.
class Linker : public Behaviour {
    ENGINE_COMPONENT(Linker, Behaviour)
public:
    Ref<HookProbe> target;
    Ref<SceneObject> peer;
    Ref<Template> spawn;
    float speed = 1.5f;
    int count = 3;
    LinkMode mode = LinkMode::Off;
    bool flag = false;
    std::string text = "hello";
    Vector3 offset = Vector3(0, 1, 0);
    Color tint = Color::white();
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> others;
    SceneEvent<> onPoke;
    SceneEvent<int> onCount;
    NamedEvent onNamed;
    int poked = 0;
    int lastCount = -1;

    void Poke() { ++poked; }
    void SetCount(int value) { lastCount = value; }
};

void RegisterTestComponents();

} // namespace engine::testing

template <> struct engine::EnumMembers<engine::testing::LinkMode> {
    static constexpr EnumMember<engine::testing::LinkMode> list[] = {
        {"Off", engine::testing::LinkMode::Off},
        {"Once", engine::testing::LinkMode::Once},
        {"Always", engine::testing::LinkMode::Always}};
};
