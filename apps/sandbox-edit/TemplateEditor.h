#pragma once
// Runs authoring commands on a template file: the file is built into a
// scratch world below an inactive holder (so no lifecycle hook runs and the
// stored state is what the command sees), a command is a method registered
// with the component's TypeBuilder, and the result is written back as stable
// text. Every failure throws before the file is touched.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/World.h"

namespace sandbox_edit {

class TemplateEditor {
public:
    // Throws engine::SceneFileError for a missing or malformed file.
    explicit TemplateEditor(std::filesystem::path file);

    // Runs "Component.Method" with text arguments on every component of that
    // type (or a derived one) in the file; returns how many ran it. Throws
    // std::invalid_argument for a malformed or unknown command; a command's own
    // failure propagates with its message.
    int Run(std::string_view command, const std::vector<std::string>& arguments);
    // The file form of the loaded hierarchy.
    std::string Text() const;
    // Writes Text() to the file (through a temporary file, so a failed write
    // leaves the old one).
    void Save() const;

private:
    std::vector<engine::Component*> ComponentsOfType(const engine::TypeInfo& type) const;

    std::filesystem::path file_;
    engine::World world_;
    std::vector<engine::SceneObject*> roots_;
};

} // namespace sandbox_edit
