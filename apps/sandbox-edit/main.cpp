// sandbox-edit <template.json> <Component.Command> [args]: runs an authoring
// command on every such component of a template file and writes the file back.
// Any failure prints one line and leaves the file as it was.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/sandbox-edit/EditorTypes.h"
#include "apps/sandbox-edit/TemplateEditor.h"
#include "engine/assets/SceneFileError.h"

namespace {

// One line for a file's problems: the first, and how many more.
std::string Describe(const engine::SceneFileError& error) {
    const auto& problems = error.problems();
    if (problems.empty()) {
        return error.what();
    }
    std::string line = problems.front();
    if (problems.size() > 1) {
        line += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: sandbox-edit <template.json> <Component.Command> [args]\n";
        return 2;
    }
    try {
        sandbox_edit::RegisterEditorTypes();
        sandbox_edit::TemplateEditor editor(argv[1]);
        const int count = editor.Run(argv[2], std::vector<std::string>(argv + 3, argv + argc));
        editor.Save();
        std::cout << argv[2] << ": ran on " << count << " component(s) of " << argv[1] << "\n";
        return 0;
    } catch (const engine::SceneFileError& error) {
        std::cerr << "sandbox-edit: " << Describe(error) << "\n";
    } catch (const std::exception& error) {
        std::cerr << "sandbox-edit: " << error.what() << "\n";
    }
    return 1;
}
