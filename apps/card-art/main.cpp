// card-art [--out DIR] [template ...]: draws the picture of each template for
// its spawn-menu card into DIR/<template stem>.png (see CardPainter).

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/card-art/CardArtOptions.h"
#include "apps/card-art/CardPainter.h"
#include "engine/render/Bitmap.h"
#include "sandbox/RegisterSandboxTypes.h"

// Mesa leaks a little per context; leak checking would fail every run.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// Errors from scene files list one problem a line; the user gets one line.
std::string OneLine(std::string message) {
    for (char& c : message) {
        c = c == '\n' ? ' ' : c;
    }
    return message;
}

int Run(const card_art::CardArtOptions& options) {
    sandbox::RegisterSandboxTypes();
    std::optional<card_art::CardPainter> painter;
    try {
        painter.emplace();
    } catch (const std::exception& error) {
        std::cerr << "card-art: " << OneLine(error.what()) << "\n";
        return 1;
    }
    std::filesystem::create_directories(options.outDir);
    for (const std::string& path : options.templates) {
        try {
            const auto file = card_art::PicturePath(options.outDir, path);
            engine::SavePng(painter->Paint(path), file);
            std::cout << file.string() << "\n";
        } catch (const std::exception& error) {
            std::cerr << "card-art: " << path << ": " << OneLine(error.what()) << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(card_art::CardArtOptions::Parse({argv + 1, argv + argc}));
    } catch (const std::invalid_argument& error) {
        std::cerr << "card-art: " << error.what() << "\n"
                  << card_art::CardArtOptions::Usage() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "card-art: " << OneLine(error.what()) << "\n";
        return 1;
    }
}
