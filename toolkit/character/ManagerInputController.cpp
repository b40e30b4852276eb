/*
 * Finds an input template among the children of this object and copies its configuration into a
 * target controller. ApplyInputConfiguration resolves the template by player, input and device
 * name, and CopyConfiguration transfers the fields through the reflection data. Awake publishes
 * the component for Instance(), which yields an empty Ref until then.
 */
#include "toolkit/character/ManagerInputController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {
namespace {

engine::Ref<ManagerInputController>& Published() {
    static engine::Ref<ManagerInputController> instance;
    return instance;
}

// The direct child of `parent` named exactly `name` (names may hold any character).
engine::Transform* ChildNamed(const engine::Transform* parent, const std::string& name) {
    // Accepting null lets lookups be nested: if the player is missing, the searches for input and
    // device give null too, with no tests in between.
    if (!parent) {
        return nullptr;
    }
    for (engine::Transform* child : parent->children()) {
        if (child->sceneObject().name() == name) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

const engine::TypeInfo& ManagerInputController::StaticType() {
    using C = ManagerInputController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "ManagerInputController", [](engine::TypeBuilder<C>& t) {
            t.Method("ApplyInputConfiguration", &C::ApplyInputConfiguration);
        });
    return type;
}

engine::Ref<ManagerInputController> ManagerInputController::Instance() {
    return Published();
}

bool ManagerInputController::ApplyInputConfiguration(engine::Ref<InputComponentController> target,
                                                     int playerIndex, const std::string& inputName,
                                                     const std::string& deviceName) {
    if (!target) {
        return false;
    }
    // For playerIndex 0, inputName "Jump" and deviceName "Gamepad", the path is Player0, Jump,
    // Gamepad. A gap anywhere in it makes the method return false.
    const engine::Transform* player =
        ChildNamed(&transform(), "Player" + std::to_string(playerIndex));
    const engine::Transform* device = ChildNamed(ChildNamed(player, inputName), deviceName);
    const auto* source =
        device ? device->sceneObject().GetComponent<InputComponentController>() : nullptr;
    return source && CopyConfiguration(*target, *source);
}

bool ManagerInputController::CopyConfiguration(InputComponentController& target,
                                               const InputComponentController& source) {
    const engine::TypeInfo& type = target.GetType();
    // The types must be identical; a template of a derived type is refused as well. This makes it
    // valid to use each field of the target's type on both objects.
    if (&type != &source.GetType()) {
        engine::Log::Error("Input config template \"" + source.name() + "\" is a " +
                           source.GetType().name() + " but \"" + target.name() + "\" is a " +
                           type.name() + "; nothing copied");
        return false;
    }
    const engine::TypeInfo& base = InputComponentController::StaticType();
    // Walks from the concrete type up to InputComponentController and stops there, so fields
    // declared by the engine's base classes keep the target's values. The stop test follows the
    // copying, which is why InputComponentController's own fields are still included.
    for (const engine::TypeInfo* declaring = &type; declaring; declaring = declaring->base()) {
        for (const engine::FieldInfo& field : declaring->OwnFields()) {
            // A field that fails one of these tests is left as it is in the target.
            if (field.stored && field.isPublic && field.copy) {
                field.copy(target, source);
            }
        }
        if (declaring == &base) {
            break;
        }
    }
    return true;
}

void ManagerInputController::Awake() {
    // If several of these components awake, the last one is what Instance() returns.
    Published() = this;
}

} // namespace toolkit
