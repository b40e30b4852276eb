// WAV files: decoded as AudioClip::Load decodes them.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both std::runtime_error and std::invalid_argument count as a normal rejection; neither
    // derives from the other, so each needs its own handler.
    try {
        engine::AudioClip::DecodeWav("fuzz.wav",
                                     std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
