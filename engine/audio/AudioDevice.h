#pragma once
// AudioDevice: the sound output. Open() starts SDL's audio device pulling from the mixer;
// when there is no device (headless machines, tests) it stays closed and AudioSystem moves
// the voices on by frame time instead, so the game behaves the same without sound.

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
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    unsigned device_ = 0;
    bool startedSubsystem_ = false;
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
