/*
 * Builds the label's text from controller settings rather than from live input. Awake collects the
 * post-processors under the nearest layout switch and subscribes to its two device events; each
 * event then calls UpdatePrompts with the device names to show. For each post-processor,
 * UpdatePrompts looks for child objects with those names, and DeviceBindings turns the controller
 * found there into text.
 */
#include "toolkit/character/MechanicalPromptsUI.h"

#include "engine/scene/SceneObject.h"
#include "toolkit/character/LayoutSwitchUI.h"
#include "toolkit/character/MechanicalAxisController.h"
#include "toolkit/character/MechanicalButtonController.h"
#include "toolkit/character/MechanicalDirection2DController.h"

namespace toolkit {
namespace {

// The positive name when both sides name the same control, else "negative/positive".
std::string Pair(const std::string& negative, const std::string& positive) {
    // "a" and "d" give "a/d"; an axis control named on both sides, such as "Mouse X", appears
    // once.
    return negative == positive ? positive : negative + "/" + positive;
}

const engine::SceneObject* DirectChildNamed(const engine::SceneObject& parent,
                                            const std::string& name) {
    // Looks one level down and takes the first match, so a deeper object with a device's name is
    // not mistaken for the device.
    for (const engine::Transform* child : parent.transform().children()) {
        if (child->sceneObject().name() == name) {
            return &child->sceneObject();
        }
    }
    return nullptr;
}

} // namespace

const engine::TypeInfo& MechanicalPromptsUI::StaticType() {
    using C = MechanicalPromptsUI;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "MechanicalPromptsUI", [](engine::TypeBuilder<C>& t) {
            t.Property("label", &C::label).Property("text", &C::text);
        });
    return type;
}

std::string MechanicalPromptsUI::text() const {
    return label_ ? label_->text : std::string();
}

void MechanicalPromptsUI::UpdatePrompts(const std::vector<std::string>& filters) {
    std::string text;
    for (const engine::Ref<InputPostprocessController>& post : postprocessors_) {
        // The references were gathered once in Awake, so a post-processor may have been destroyed
        // since; it then gets no line.
        if (!post) {
            continue;
        }
        // The line starts from the text so far, so each pass extends the whole label. An input
        // Move with a keyboard direction of a, d, s and w adds "Move = a/d/s/w".
        std::string line = text + post->AvatarInputName + " =";
        for (const std::string& filter : filters) {
            if (const engine::SceneObject* device = DirectChildNamed(post->sceneObject(), filter)) {
                line += DeviceBindings(*device);
            }
        }
        text = line + "\n";
    }
    if (label_) {
        label_->text = text;
    }
}

void MechanicalPromptsUI::Awake() {
    label_ = GetComponent<engine::Text>();
    auto* layoutSwitch = GetComponentInParent<LayoutSwitchUI>();
    // Without a layout switch above, nothing is collected and no event is heard; a direct call to
    // UpdatePrompts would then empty the label.
    if (!layoutSwitch) {
        return;
    }
    for (InputPostprocessController* post :
         layoutSwitch->GetComponentsInChildren<InputPostprocessController>()) {
        postprocessors_.emplace_back(post);
    }
    // Awake itself writes no prompts: the label keeps its initial text until one of these events,
    // or a direct call, rewrites it.
    layoutSwitch->OnGamepadInput.AddListener(*this, [this] { UpdatePrompts({"Gamepad"}); });
    layoutSwitch->OnKeyboardMouseInput.AddListener(*this, [this] {
        UpdatePrompts({"Keyboard", "Mouse"});
    });
}

std::string MechanicalPromptsUI::DeviceBindings(const engine::SceneObject& device) {
    if (const auto* button = device.GetComponent<MechanicalButtonController>()) {
        return button->Name.empty() ? std::string() : " " + button->Name;
    }
    if (const auto* axis = device.GetComponent<MechanicalAxisController>()) {
        // Both names must be set, or the prompt would show a stray slash such as "/d".
        const bool named = !axis->NegativeName.empty() && !axis->PositiveName.empty();
        return named ? " " + Pair(axis->NegativeName, axis->PositiveName) : std::string();
    }
    if (const auto* direction = device.GetComponent<MechanicalDirection2DController>()) {
        // One missing name out of the four hides the whole direction, not just its axis.
        const bool named = !direction->HorizontalNegativeName.empty() &&
                           !direction->HorizontalPositiveName.empty() &&
                           !direction->VerticalNegativeName.empty() &&
                           !direction->VerticalPositiveName.empty();
        return named ? " " +
                           Pair(direction->HorizontalNegativeName,
                                direction->HorizontalPositiveName) +
                           "/" +
                           Pair(direction->VerticalNegativeName, direction->VerticalPositiveName)
                     : std::string();
    }
    return {};
}

} // namespace toolkit
