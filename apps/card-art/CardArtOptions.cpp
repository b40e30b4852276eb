#include "apps/card-art/CardArtOptions.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "sandbox/world/TypeRagdoll.h"

namespace card_art {

namespace {

constexpr sandbox::TypeRagdoll kCharacters[] = {
    sandbox::TypeRagdoll::Pilkin, sandbox::TypeRagdoll::Apple, sandbox::TypeRagdoll::Corn};

// The `key` list of an index file such as templates/props/index.json.
std::vector<std::string> IndexList(const std::string& indexPath, const std::string& key) {
    std::ifstream in(engine::AssetPaths::Resolve(indexPath));
    const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object() || !index.contains(key) || !index[key].is_array()) {
        throw std::runtime_error(indexPath + ": no \"" + key + "\" list of templates");
    }
    return index[key].get<std::vector<std::string>>();
}

} // namespace

CardArtOptions CardArtOptions::Parse(const std::vector<std::string>& arguments) {
    CardArtOptions options;
    options.outDir = engine::AssetPaths::Root() / "textures/cards";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--out") {
            if (i + 1 == arguments.size()) {
                throw std::invalid_argument("--out needs a folder");
            }
            options.outDir = arguments[++i];
        } else if (argument.starts_with("-")) {
            throw std::invalid_argument("unknown option " + argument);
        } else {
            options.templates.push_back(argument);
        }
    }
    if (options.templates.empty()) {
        options.templates = MenuTemplates();
    }
    return options;
}

std::string CardArtOptions::Usage() {
    return "usage: card-art [--out DIR] [template ...]\n"
           "  draws each template (assets-relative, e.g. templates/props/crate.json) into\n"
           "  DIR/<template stem>.png; defaults: every card of the spawn menu, into\n"
           "  assets/textures/cards";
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
    return outDir / (std::filesystem::path(templatePath).stem().string() + ".png");
}

} // namespace card_art
