/*
 * Loads a template file into a private world, runs reflected methods on its components and writes
 * the result back. The constructor builds the objects, Run changes them in memory, and the file
 * stays as it was until Save. The objects in roots_ link the steps: Run searches below them and
 * Text serialises them.
 */
#include "apps/sandbox-edit/TemplateEditor.h"

#include <stdexcept>

#include "engine/assets/SceneFile.h"
#include "engine/core/RegularFile.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"

namespace sandbox_edit {

TemplateEditor::TemplateEditor(std::filesystem::path file) : file_(std::move(file)) {
    const std::string fileName = file_.string();
    const nlohmann::json document = engine::SceneFile::Parse(file_, fileName);
    engine::SceneObject& holder = world_.scene().CreateObject("TemplateEditor");
    // Deactivated before Build, so the template's objects are created under a parent that is
    // already inactive.
    holder.SetActive(false);
    roots_ = engine::SceneFile::Build(world_.scene(), document, fileName, &holder.transform());
}

std::vector<engine::Component*>
TemplateEditor::ComponentsOfType(const engine::TypeInfo& type) const {
    std::vector<engine::Component*> found;
    for (engine::SceneObject* root : roots_) {
        for (engine::Component* component :
             root->GetComponentsInChildren<engine::Component>(true)) {
            // IsA also accepts derived types, so a command naming a base type reaches them too.
            if (component->GetType().IsA(type)) {
                found.push_back(component);
            }
        }
    }
    return found;
}

int TemplateEditor::Run(std::string_view command, const std::vector<std::string>& arguments) {
    // Splits at the first dot, so a type name given here cannot contain one: "A.B.C" means method
    // "B.C" of type "A".
    const std::size_t dot = command.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == command.size()) {
        throw std::invalid_argument("command must read Component.Method, got \"" +
                                    std::string(command) + "\"");
    }
    const std::string typeName(command.substr(0, dot));
    const std::string methodName(command.substr(dot + 1));
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
    if (!type || !type->IsA(engine::Component::StaticType())) {
        throw std::invalid_argument("unknown component type \"" + typeName + "\"");
    }
    const engine::MethodInfo* method = type->FindMethod(methodName, arguments.size());
    if (!method) {
        throw std::invalid_argument("unknown command \"" + std::string(command) + "\" with " +
                                    std::to_string(arguments.size()) + " argument(s)");
    }
    const std::vector<engine::Component*> targets = ComponentsOfType(*type);
    if (targets.empty()) {
        throw std::invalid_argument("no " + typeName + " in " + file_.string());
    }
    // Arguments are passed on as text, whatever the method takes; the lookup above matched only
    // their number.
    const std::vector<engine::Value> values(arguments.begin(), arguments.end());
    for (engine::Component* target : targets) {
        method->invoke(*target, values);
    }
    return static_cast<int>(targets.size());
}

std::string TemplateEditor::Text() const {
    return engine::SceneFile::ToText(engine::SceneFile::Write(roots_));
}

void TemplateEditor::Save() const {
    // The text is complete before any file is opened, so an error while serialising leaves the
    // disk untouched.
    const std::string text = Text();
    std::filesystem::path temporary = file_;
    // Appends to the name, giving "a.json.tmp" beside "a.json". In the same folder, the rename can
    // replace the template in one step, so a failed write never leaves it half written.
    temporary += ".tmp";
    engine::WriteWholeFile(temporary, text);
    std::filesystem::rename(temporary, file_);
}

} // namespace sandbox_edit
