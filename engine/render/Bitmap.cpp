#include "engine/render/Bitmap.h"

#include <cassert>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

Bitmap::Bitmap(int width_, int height_, Color32 fill)
    : width(width_), height(height_),
      pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {
    if (width_ < 0 || height_ < 0) {
        throw std::invalid_argument("image width and height must be >= 0");
    }
}

const Color32& Bitmap::At(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height && "pixel inside the image");
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

Color32& Bitmap::At(int x, int y) {
    return const_cast<Color32&>(static_cast<const Bitmap&>(*this).At(x, y));
}

Bitmap LoadPng(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        throw std::runtime_error("cannot read image '" + path.string() +
                                 "': " + stbi_failure_reason());
    }
    Bitmap image(width, height);
    // Files run top-down; flip into bottom-up rows.
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row =
            data + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            image.At(x, y) = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
        }
    }
    stbi_image_free(data);
    return image;
}

void SavePng(const Bitmap& image, const std::filesystem::path& path) {
    static_assert(sizeof(Color32) == 4, "Color32 is packed RGBA");
    if (image.width <= 0 || image.height <= 0) {
        throw std::runtime_error("cannot write an empty image to '" + path.string() + "'");
    }
    // A negative stride walks the bottom-up rows from the top.
    const auto* last = reinterpret_cast<const unsigned char*>(
        &image.pixels[static_cast<std::size_t>(image.height - 1) *
                      static_cast<std::size_t>(image.width)]);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, last, -image.width * 4)) {
        throw std::runtime_error("cannot write image '" + path.string() + "'");
    }
}

} // namespace engine
