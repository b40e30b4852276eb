#pragma once
// An 8-bit RGBA picture held in memory with its rows from the bottom up, the
// way OpenGL reads and writes them (pixel (0, 0) is the bottom-left corner,
// like screen coordinates). PNG files store rows top-down; LoadPng/SavePng flip.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // width * height, rows bottom to top

    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = Color32());

    // Pixel at (x, y) from the bottom-left; asserts that it is inside.
    const Color32& At(int x, int y) const;
    Color32& At(int x, int y);
};

// Pictures wider or taller than this are refused before they are decoded.
inline constexpr int kMaxImageSide = 16384;

// Decodes the bytes of a PNG (or another format stb reads); throws
// std::runtime_error naming `name` when they do not decode.
Bitmap DecodePng(std::string_view bytes, const std::string& name);
// Throws std::runtime_error naming the file when it cannot be read or decoded.
Bitmap LoadPng(const std::filesystem::path& path);
// Throws std::runtime_error naming the file when it cannot be written.
void SavePng(const Bitmap& image, const std::filesystem::path& path);

} // namespace engine
