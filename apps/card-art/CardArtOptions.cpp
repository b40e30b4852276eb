/*
 * Turns command-line arguments into an output folder and a list of templates. Parse and Usage
 * build the same option table, so the help text and the accepted arguments cannot drift apart.
 * When no template is named, Parse reads the index files itself, so a broken index fails there,
 * before anything is drawn.
 */
#include "apps/card-art/CardArtOptions.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/core/AssetPaths.h"
#include "sandbox/world/TypeRagdoll.h"

namespace card_art {

namespace {

// The array order is the order of the first entries in the list. MenuTemplates pastes each name
// into a path, so the name must equal a file stem directly under templates/.
constexpr sandbox::TypeRagdoll kCharacters[] = {
    sandbox::TypeRagdoll::Pilkin, sandbox::TypeRagdoll::Apple, sandbox::TypeRagdoll::Corn};

// The `key` list of an index file such as templates/props/index.json.
std::vector<std::string> IndexList(const std::string& indexPath, const std::string& key) {
    const nlohmann::json index =
        engine::ReadJsonFile(engine::AssetPaths::Resolve(indexPath), indexPath);
    // The order of the tests matters: operator[] on a const json must not be given a missing key,
    // so contains has to come first.
    if (!index.is_object() || !index.contains(key) || !index[key].is_array()) {
        throw std::runtime_error(indexPath + ": no \"" + key + "\" list of templates");
    }
    return index[key].get<std::vector<std::string>>();
}

} // namespace

runner::CommandLine CardArtOptions::CommandLine() {
    runner::CommandLine commandLine("card-art");
    commandLine.Option("--out", "DIR", "where the pictures go (default assets/textures/cards)")
        .Positionals("[template ...]", 0, -1,
                     "assets-relative templates, e.g. templates/props/crate.json, each drawn into "
                     "DIR/<template stem>.png; default: every card of the spawn menu");
    return commandLine;
}

CardArtOptions CardArtOptions::Parse(const std::vector<std::string>& arguments) {
    const runner::CommandLine::Parsed parsed = CommandLine().Parse(arguments);
    CardArtOptions options;
    options.outDir =
        parsed.Text("--out").value_or((engine::AssetPaths::Root() / "textures/cards").string());
    // Naming a template skips the index files altogether, so they need not even exist then.
    options.templates = parsed.positionals.empty() ? MenuTemplates() : parsed.positionals;
    return options;
}

std::string CardArtOptions::Usage() {
    return CommandLine().Usage();
}

std::vector<std::string> MenuTemplates() {
    std::vector<std::string> templates;
    for (const sandbox::TypeRagdoll kind : kCharacters) {
        templates.push_back("templates/" + std::string(sandbox::TypeRagdollName(kind)) + ".json");
    }
    for (const auto& [index, key] : {std::pair{"templates/props/index.json", "props"},
                                     std::pair{"templates/weapons/index.json", "weapons"}}) {
        const std::vector<std::string> listed = IndexList(index, key);
        templates.insert(templates.end(), listed.begin(), listed.end());
    }
    return templates;
}

std::filesystem::path PicturePath(const std::filesystem::path& outDir,
                                  const std::string& templatePath) {
    // The folder part is dropped, so stems must be unique within a run: two crate.json files from
    // different folders would share crate.png.
    return outDir / (std::filesystem::path(templatePath).stem().string() + ".png");
}

} // namespace card_art
