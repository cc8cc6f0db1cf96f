/*
 * Holds the settings of one source and the id of the mixer voice that Play last started, where 0
 * means none. Setters store a value before forwarding it, so it reaches a sounding voice and also
 * the next Play. PlayOneShot drops the id it gets, so Stop and later setters cannot reach that
 * sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer::Instance().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioMixer::Instance().SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Muting only sends volume 0; the voice runs on and unmuting brings back volume_.
    AudioMixer::Instance().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    Stop();
    voice_ = AudioMixer::Instance().Play(clip_, EffectiveVolume(), loop_);
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        AudioMixer::Instance().Stop(voice_);
        voice_ = 0;
    }
}

bool AudioSource::isPlaying() const {
    // A clip that ended by itself leaves its id in voice_, so the mixer has to be asked too.
    return voice_ != 0 && AudioMixer::Instance().IsPlaying(voice_);
}

float AudioSource::time() const {
    return AudioMixer::Instance().Time(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioMixer::Instance().Play(std::move(clip), EffectiveVolume() * volumeScale, false);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
