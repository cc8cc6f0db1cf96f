#pragma once
// AudioMixer: adds up the playing voices into the output. The device's thread pulls samples
// with Mix; the game thread starts and stops voices. Without a device (headless, tests) the
// game advances the voices by time with Advance, so clips still end when they should.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    static AudioMixer& Instance();

    // Starts a voice; returns its id (never 0). A null or empty clip plays nothing (0).
    std::uint32_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(std::uint32_t voice);
    void StopAll();
    bool IsPlaying(std::uint32_t voice) const;
    void SetVolume(std::uint32_t voice, float volume);
    void SetLoop(std::uint32_t voice, bool loop);
    // Seconds into the clip.
    float Time(std::uint32_t voice) const;

    float masterVolume() const;
    void SetMasterVolume(float volume);
    // While paused (a full-screen advertisement) the voices hold still and nothing sounds.
    bool paused() const;
    void SetPaused(bool paused);
    int voiceCount() const;

    // Fills `frames` stereo frames of interleaved 16-bit samples (the device callback).
    void Mix(std::int16_t* out, int frames);
    // Moves every voice on by `seconds` without producing sound (no device).
    void Advance(float seconds);
    // True while a device pulls samples (then Advance does nothing).
    // (Set from the thread that opens the device.)
    bool deviceActive() const { return deviceActive_.load(); }
    void SetDeviceActive(bool active) { deviceActive_.store(active); }

private:
    struct Voice {
        std::uint32_t id;
        std::shared_ptr<const AudioClip> clip;
        std::size_t frame;
        float volume;
        bool loop;
    };
    Voice* Find(std::uint32_t id);
    const Voice* Find(std::uint32_t id) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<std::int32_t> accumulator_;
    std::uint32_t nextId_ = 1;
    float master_ = 1.0f;
    bool paused_ = false;
    std::atomic<bool> deviceActive_{false};
};

}  // namespace engine
