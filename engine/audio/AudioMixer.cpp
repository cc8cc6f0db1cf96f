/*
 * Keeps the list of playing voices and sums them into the output. Voices move on in one of two
 * ways: Mix, when a device asks for samples, or Advance, by frame time when no device is active.
 * Both drop voices that have ended, so an old id simply finds nothing. The mutex guards the voices
 * and the master and pause settings, since the audio thread and the game's threads both reach
 * them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

std::uint32_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // Empty clips are turned away because a looping one would make Mix read a sample that isn't
    // there. 0 stands for no voice.
    if (!clip || clip->frames() == 0) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint32_t id = nextId_++;
    // When the counter wraps it skips 0, so the id after 4294967295 is 1.
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    // The voice shares ownership of the clip, so the samples outlive the caller's own pointer
    // while it plays.
    voices_.push_back({id, std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), loop});
    return id;
}

// Takes no lock, so the caller must hold mutex_. The pointer is into voices_ and is good only
// until a voice is added or erased.
AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) {
    for (Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) const {
    for (const Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

void AudioMixer::Stop(std::uint32_t voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void AudioMixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(std::uint32_t voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return voice != 0 && Find(voice) != nullptr;
}

void AudioMixer::SetVolume(std::uint32_t voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioMixer::SetLoop(std::uint32_t voice, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(voice)) {
        // Turning looping off in mid-play lets the voice run to the end of its clip and then
        // finish.
        v->loop = loop;
    }
}

float AudioMixer::Time(std::uint32_t voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(voice);
    // Frame 22050 is 0.5 seconds. An ended or unknown voice gives 0, the same as one just started.
    return v ? static_cast<float>(v->frame) / AudioClip::kRate : 0.0f;
}

float AudioMixer::masterVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return master_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMixer::paused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paused_;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

int AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t samples = static_cast<size_t>(frames) * AudioClip::kChannels;
    if (paused_) {
        // The callback's buffer has to be filled even when paused, so silence is written and the
        // voices keep their places.
        std::fill(out, out + samples, std::int16_t{0});
        return;
    }
    // Sums are kept wider than 16 bits so that loud voices can add up without wrapping before the
    // clamp at the end.
    accumulator_.assign(samples, 0);
    for (Voice& v : voices_) {
        const auto& data = v.clip->samples();
        const size_t clipFrames = v.clip->frames();
        // Gain is a whole number with 256 as full volume. Voice 0.5 and master 0.5 give 64, and a
        // sample of 1000 becomes 1000 * 64 / 256 = 250.
        const auto gain = static_cast<std::int32_t>(v.volume * master_ * 256.0f);
        for (int f = 0; f < frames; ++f) {
            // The check comes before the read, so a looping clip wraps inside the buffer without a
            // gap, and a clip that ends adds nothing to the rest of it.
            if (v.frame >= clipFrames) {
                if (!v.loop) {
                    break;
                }
                v.frame = 0;
            }
            accumulator_[static_cast<size_t>(f) * 2] += data[v.frame * 2] * gain / 256;
            accumulator_[static_cast<size_t>(f) * 2 + 1] += data[v.frame * 2 + 1] * gain / 256;
            ++v.frame;
        }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !v.loop && v.frame >= v.clip->frames(); }),
        voices_.end());
    for (size_t i = 0; i < samples; ++i) {
        // Two voices at 30000 sum to 60000, which is held at 32767 instead of wrapping to a
        // negative sample.
        out[i] = static_cast<std::int16_t>(std::clamp(accumulator_[i], -32768, 32767));
    }
}

void AudioMixer::Advance(float seconds) {
    // With an active device Mix already moves the voices, and moving them here too would play them
    // too fast.
    if (deviceActive_ || seconds <= 0.0f) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) {
        return;
    }
    // Rounded to the nearest frame: 1/60 of a second is 735 frames.
    const auto frames = static_cast<size_t>(std::llround(seconds * AudioClip::kRate));
    for (Voice& v : voices_) {
        v.frame += frames;
        if (v.loop && v.clip->frames() > 0) {
            // The remainder handles a step that passes the end several times: in a 1000-frame
            // clip, frame 900 plus 2205 is 3105, which lands on 105.
            v.frame %= v.clip->frames();
        }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !v.loop && v.frame >= v.clip->frames(); }),
        voices_.end());
}

}  // namespace engine
