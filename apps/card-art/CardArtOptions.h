#pragma once
// What card-art is asked to draw: `card-art [--out DIR] [template ...]`.
// Without templates it draws every template the spawn menu shows (the three
// characters, then the prop and weapon indexes) into the assets' card folder.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/runner/CommandLine.h"

namespace card_art {

struct CardArtOptions {
    std::filesystem::path outDir;       // where <template stem>.png files go
    std::vector<std::string> templates; // assets-relative template paths

    // Throws std::invalid_argument naming the bad argument.
    static CardArtOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();

private:
    static runner::CommandLine CommandLine();
};

// The templates of the spawn menu's cards, in menu order; throws
// std::runtime_error naming an index file that cannot be read.
std::vector<std::string> MenuTemplates();

// "templates/props/crate.json" -> "<outDir>/crate.png".
std::filesystem::path PicturePath(const std::filesystem::path& outDir,
                                  const std::string& templatePath);

} // namespace card_art
