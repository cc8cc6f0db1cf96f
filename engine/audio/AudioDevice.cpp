/*
 * Connects the shared mixer to SDL's sound output, or moves its voices on by frame time when there
 * is none. Open() may run on the caller's thread or on opener_; Close() joins that thread before
 * it touches the state both use. SetDeviceActive tells the mixer which of the two drives it, so
 * AudioSystem can call Advance every frame regardless.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL calls this on its own audio thread. With 2 bytes a sample and 2 channels, a request for 4096
// bytes is 1024 frames.
void Pull(void*, Uint8* stream, int bytes) {
    AudioMixer::Instance().Mix(
        reinterpret_cast<std::int16_t*>(stream),
        bytes / static_cast<int>(sizeof(std::int16_t) * AudioClip::kChannels));
}

}  // namespace

bool AudioDevice::Open() {
    if (device_.load() != 0) {
        return true;
    }
    const auto began = std::chrono::steady_clock::now();
    // startedSubsystem_ is set only when audio was started here, so Close() doesn't shut it down
    // under other code that uses it.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + ")");
            return false;
        }
        startedSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;
    want.callback = Pull;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the wanted format; SDL converts for the hardware if it
    // must, and Pull can rely on 16-bit stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    if (device == 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "), asked for " +
                  std::to_string(took) + " ms");
        if (startedSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedSubsystem_ = false;
        }
        return false;
    }
    Log::Info("Audio: the sound device opened in " + std::to_string(took) + " ms");
    device_.store(device);
    // A device opens paused. The mixer is told before playback starts, so that frame time and the
    // callback don't both move the voices.
    AudioMixer::Instance().SetDeviceActive(true);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::OpenInBackground() {
    // A finished thread stays joinable until Close() joins it, so a repeated call does nothing
    // even if the first attempt found no device. Assigning over a joinable std::thread would end
    // the program.
    if (device_.load() != 0 || opener_.joinable()) {
        return;
    }
    opener_ = std::thread([this] {
        Open();
        SDL_TLSCleanup();  // SDL's per-thread data (its error text) goes with the thread
    });
}

void AudioDevice::Close() {
    if (opener_.joinable()) {
        opener_.join();
    }
    if (const unsigned device = device_.exchange(0); device != 0) {
        // After this returns the callback no longer runs, and only then is the mixer handed back
        // to frame time.
        SDL_CloseAudioDevice(device);
        AudioMixer::Instance().SetDeviceActive(false);
    }
    if (startedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
    }
}

AudioSystem::AudioSystem(World& world) : world_(world) {
    // The world is given this object's address, so the destructor must take it out again while the
    // world still exists.
    world_.AddSystem(FramePhase::EndOfFrame, this);
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(this);
}

void AudioSystem::OnFrame(World& world, FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        // Unscaled time keeps sounds at their normal pace when game time is slowed, as a real
        // device would.
        AudioMixer::Instance().Advance(world.time().unscaledDeltaTime());
    }
}

}  // namespace engine
