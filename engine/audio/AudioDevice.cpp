#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void Pull(void*, Uint8* stream, int bytes) {
    AudioMixer::Instance().Mix(
        reinterpret_cast<std::int16_t*>(stream),
        bytes / static_cast<int>(sizeof(std::int16_t) * AudioClip::kChannels));
}

}  // namespace

bool AudioDevice::Open() {
    if (device_) {
        return true;
    }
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + ")");
        if (startedSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedSubsystem_ = false;
        }
        return false;
    }
    AudioMixer::Instance().SetDeviceActive(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        AudioMixer::Instance().SetDeviceActive(false);
    }
    if (startedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
    }
}

AudioSystem::AudioSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::EndOfFrame, this);
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(this);
}

void AudioSystem::OnFrame(World& world, FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        AudioMixer::Instance().Advance(world.time().unscaledDeltaTime());
    }
}

}  // namespace engine
