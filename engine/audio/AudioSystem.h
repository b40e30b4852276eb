#pragma once
// The world's sound: the mixer of sounding voices, a record of every sound
// started (clip, source, volume, pitch, one-shot or not, when), and an
// optional SDL audio device that plays the mix. Without a device (headless
// runs and tests) nothing is heard: voices move on by each frame's real time
// and the record is what there is to check.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class World;

struct AudioPlayRecord {
    std::string clip;   // the clip's name
    std::string source; // the source's object name
    float volume = 1.0f;
    float pitch = 1.0f;
    bool oneShot = false;
    int frame = 0;     // world frame count when started
    float time = 0.0f; // unscaled seconds when started
};

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    ~AudioSystem() override;
    int order() const override { return 950; }

    static AudioSystem& Current();

    AudioMixer& mixer() { return mixer_; }
    // Opens the default output device through SDL; false (with a warning in
    // the log) when there is none, leaving the system silent.
    bool OpenDevice();
    void CloseDevice();
    bool hasDevice() const { return device_ != 0; }

    void Record(AudioPlayRecord record);
    const std::vector<AudioPlayRecord>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    void EndFrame(World& world) override;

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    World& world_;
    AudioMixer mixer_;
    std::vector<AudioPlayRecord> played_;
    std::uint32_t device_ = 0;
    int deviceRate_ = 0;
};

} // namespace engine
