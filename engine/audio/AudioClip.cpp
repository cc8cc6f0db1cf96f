/*
 * Turns the bytes of a WAV file into interleaved samples in the mixer's format. SDL decodes the
 * file, its converter changes rate, channels and sample type in a work buffer, and the result is
 * copied into the clip. A failure at any of these steps is logged and gives null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // A last sample without its partner is dropped so that each frame has a left and a right: 5
    // samples become 4, or 2 frames.
    if (samples_.size() % kChannels != 0) {
        samples_.pop_back();
    }
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, std::string name) {
    if (bytes.empty()) {
        Log::Error("AudioClip: empty file " + name);
        return nullptr;
    }
    // SDL reads straight from `bytes` without copying, so the string must stay unchanged until the
    // load below is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 tells SDL to close `rw` itself, on failure as well, so it isn't closed here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Error("AudioClip: not a readable WAV: " + name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels,
                          kRate) < 0) {
        SDL_FreeWAV(buffer);
        Log::Error("AudioClip: cannot convert " + name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the source size on the way, so the buffer
    // is made that large first.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("AudioClip: cannot convert " + name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // len_cvt is only filled in by a conversion; audio already in the right format keeps its
    // source length. 4000 converted bytes give 2000 samples, or 1000 stereo frames.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

void RegisterAudioLoaders() {
    Resources::RegisterLoader<AudioClip>(
        {".wav"}, [](const std::string& bytes, const std::string& path) {
            return std::shared_ptr<const AudioClip>(AudioClip::FromWav(bytes, path));
        });
}

}  // namespace engine
