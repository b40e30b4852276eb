// sandbox-edit <template.json> <Component.Command> [args]: runs an authoring
// command on every such component of a template file and writes the file back.
// Any failure prints one line and leaves the file as it was.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/runner/CommandLine.h"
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
    runner::CommandLine commandLine("sandbox-edit");
    commandLine.Positionals("<template.json> <Component.Command> [args]", 2, -1,
                            "runs the command on every such component of the template and writes "
                            "the file back");
    std::vector<std::string> arguments;
    try {
        arguments = commandLine.Parse({argv + 1, argv + argc}).positionals;
    } catch (const std::invalid_argument& error) {
        std::cerr << "sandbox-edit: " << error.what() << "\n" << commandLine.Usage() << "\n";
        return 2;
    }
    const std::string& file = arguments[0];
    const std::string& command = arguments[1];
    try {
        sandbox_edit::RegisterEditorTypes();
        sandbox_edit::TemplateEditor editor(file);
        const int count = editor.Run(command, {arguments.begin() + 2, arguments.end()});
        editor.Save();
        std::cout << command << ": ran on " << count << " component(s) of " << file << "\n";
        return 0;
    } catch (const engine::SceneFileError& error) {
        std::cerr << "sandbox-edit: " << Describe(error) << "\n";
    } catch (const std::exception& error) {
        std::cerr << "sandbox-edit: " << error.what() << "\n";
    }
    return 1;
}
