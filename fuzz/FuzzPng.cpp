// Pictures: decoded as LoadPng decodes them.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/render/Bitmap.h"

// The bytes are viewed in place, with no copy made here. A std::runtime_error counts as a normal
// rejection; other exceptions escape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.png");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
