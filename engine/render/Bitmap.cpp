/*
 * Moves pictures between encoded image bytes and an in-memory grid of RGBA pixels. LoadPng reads
 * the file and passes its bytes to DecodePng, which checks the size, decodes with stb and flips
 * the rows. SavePng goes the other way, encoding the whole picture in memory before it writes the
 * file.
 */
#include "engine/render/Bitmap.h"

#include <cassert>
#include <memory>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/RegularFile.h"

namespace engine {

// A side of zero is accepted and gives an empty pixel list, which SavePng refuses.
Bitmap::Bitmap(int width_, int height_, Color32 fill)
    : width(width_), height(height_),
      pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {
    if (width_ < 0 || height_ < 0) {
        throw std::invalid_argument("image width and height must be >= 0");
    }
}

// Row-major lookup: in an image 4 wide, (1, 2) is element 2 * 4 + 1 = 9. The assert is gone under
// NDEBUG, so callers must keep x and y in range themselves.
const Color32& Bitmap::At(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height && "pixel inside the image");
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

Color32& Bitmap::At(int x, int y) {
    return const_cast<Color32&>(static_cast<const Bitmap&>(*this).At(x, y));
}

Bitmap DecodePng(std::string_view bytes, const std::string& name) {
    const auto fail = [&name](const std::string& what) {
        return std::runtime_error("cannot read image '" + name + "': " + what);
    };
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header's size is checked before decoding allocates for it.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        throw fail(stbi_failure_reason());
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        throw fail("larger than " + std::to_string(kMaxImageSide) + " pixels a side");
    }
    // The final 4 makes stb deliver RGBA whatever the file holds, which the row arithmetic below
    // relies on; channels still reports the file's own count. The unique_ptr frees stb's buffer on
    // every exit, including a throw while the Bitmap allocates.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        throw fail(stbi_failure_reason());
    }
    Bitmap image(width, height);
    // Files run top-down; flip into bottom-up rows.
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 reads file row 2 and output row 2 reads file row 0.
        const stbi_uc* row = pixels.get() + static_cast<std::size_t>(height - 1 - y) *
                                                static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            image.At(x, y) = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
        }
    }
    return image;
}

Bitmap LoadPng(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = ReadRegularFile(path, path.string(), kBinaryFileCap);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("cannot read image: ") + error.what());
    }
    // Called outside the try block because DecodePng's errors already name the file and would
    // otherwise be prefixed twice.
    return DecodePng(bytes, path.string());
}

void SavePng(const Bitmap& image, const std::filesystem::path& path) {
    static_assert(sizeof(Color32) == 4, "Color32 is packed RGBA");
    // Must come before the address of the last row is taken, since an empty image has no such
    // element.
    if (image.width <= 0 || image.height <= 0) {
        throw std::runtime_error("cannot write an empty image to '" + path.string() + "'");
    }
    // A negative stride walks the bottom-up rows from the top.
    const auto* last = reinterpret_cast<const unsigned char*>(
        &image.pixels[static_cast<std::size_t>(image.height - 1) *
                      static_cast<std::size_t>(image.width)]);
    // Encoded in memory first: stb's own file writing never reports a failed write.
    std::string encoded;
    // stb hands over the output in chunks, so each call appends; target is the &encoded passed
    // below.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data),
                                                  static_cast<std::size_t>(size));
    };
    // For a 3 x 2 image, last points at pixel 3 and the stride of -12 bytes then leads to pixel 0.
    if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, last,
                                -image.width * 4)) {
        throw std::runtime_error("cannot encode image '" + path.string() + "'");
    }
    WriteWholeFile(path, encoded);
}

} // namespace engine
