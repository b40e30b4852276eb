/*
 * Drives the mixer from one of two clocks. While a device is open, SDL's audio thread runs
 * Callback, and pulling the mix moves the voices; otherwise EndFrame advances them, so they are
 * not moved twice. EndFrame also hands the world's time scale to the mixer in both cases.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"

namespace engine {

// The callback holds a plain pointer to this system, so the device must close before mixer_ is
// destroyed.
AudioSystem::~AudioSystem() {
    CloseDevice();
}

AudioSystem& AudioSystem::Current() {
    return World::Current().GetOrAddSystem<AudioSystem>();
}

bool AudioSystem::OpenDevice() {
    if (device_ != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no device (") + SDL_GetError() + "); sound is off");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioSystem::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("audio: cannot open a device (") + SDL_GetError() +
                     "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Set before unpausing, because Callback reads it on the audio thread. Only the frequency may
    // differ from the request, so the stereo float layout Callback relies on holds.
    deviceRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void AudioSystem::Callback(void* self, unsigned char* stream, int bytes) {
    auto& system = *static_cast<AudioSystem*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    system.mixer_.Mix(reinterpret_cast<float*>(stream), frames, system.deviceRate_);
}

void AudioSystem::Record(AudioPlayRecord record) {
    // Overwrites the zeros that callers pass for frame and time.
    record.frame = world_.time().frameCount;
    record.time = world_.time().unscaledTime;
    played_.push_back(std::move(record));
}

void AudioSystem::EndFrame(World& world) {
    mixer_.SetRate(world.time().timeScale);
    if (device_ == 0) {
        // Takes the unscaled delta because Advance applies the rate itself: 0.02 s at time scale
        // 0.5 moves a voice 0.01 s.
        mixer_.Advance(world.time().unscaledDeltaTime);
    }
}

} // namespace engine
