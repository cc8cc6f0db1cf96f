#pragma once
// AudioDevice: the sound output. Open() starts SDL's audio device pulling from the mixer;
// when there is no device (headless machines, tests) it stays closed and AudioSystem moves
// the voices on by frame time instead, so the game behaves the same without sound.
//
// Asking the system for a device takes 40-100 ms, longest when none answers, and the first
// frames need no sound: OpenInBackground() asks on a thread of its own while the game starts,
// and the mixer moves the voices on by frame time until the device pulls them.

#include <atomic>
#include <thread>

#include "engine/core/World.h"

namespace engine {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (logged as information) when no device could be opened.
    bool Open();
    // Open() on a thread of its own; returns at once. Close() waits for it.
    void OpenInBackground();
    void Close();
    bool isOpen() const { return device_.load() != 0; }

private:
    std::atomic<unsigned> device_{0};
    bool startedSubsystem_ = false;
    std::thread opener_;
};

// Advances the mixer's voices at the end of each frame while no device plays them.
class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    void OnFrame(World& world, FramePhase phase) override;

private:
    World& world_;
};

}  // namespace engine
