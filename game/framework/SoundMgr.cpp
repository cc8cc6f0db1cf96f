/*
 * Plays looping music and one-shot effects through two audio sources on child objects. Volumes are
 * remembered separately from the sources, so they can be set before the sources exist and are
 * applied on creation. Effect clips are loaded on first use and kept by name.
 */
#include "game/framework/SoundMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"
#include "game/framework/LocalAssetMgr.h"

void SoundMgr::MakePlayers() {
    // Both Start and PlayMusic come here, in either order; the second call must not create another
    // pair.
    if (bgSource && soundSource) {
        return;
    }
    engine::GameObject& music = world().CreateGameObject("musicBg", &transform());
    bgSource = &music.AddComponent<engine::AudioSource>();
    bgSource->SetLoop(true);
    bgSource->SetVolume(pendingMusicVolume_);
    engine::GameObject& effects = world().CreateGameObject("soundGo", &transform());
    soundSource = &effects.AddComponent<engine::AudioSource>();
    soundSource->SetVolume(pendingSoundVolume_);
}

void SoundMgr::PlayMusic(const std::string& _name) {
    auto clip = LocalAssetMgr::Instance().Load_Music(_name);
    if (!clip) {
        return;  // the loader has logged it
    }
    MakePlayers();
    bgSource->SetClip(std::move(clip));
    bgSource->SetLoop(true);
    bgSource->Play();
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip() ? bgSource->clip()->length() : 0.0f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    // Closing stores 0 in place of vol, so the caller has to pass the wanted volume again when
    // reopening.
    pendingMusicVolume_ = close ? 0.0f : vol;
    if (bgSource) {
        bgSource->SetVolume(pendingMusicVolume_);
    }
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    pendingSoundVolume_ = close ? 0.0f : vol;
    if (soundSource) {
        soundSource->SetVolume(pendingSoundVolume_);
    }
}

float SoundMgr::musicVolume() const {
    return bgSource ? bgSource->volume() : pendingMusicVolume_;
}
float SoundMgr::soundVolume() const {
    return soundSource ? soundSource->volume() : pendingSoundVolume_;
}

void SoundMgr::PlaySound(const std::string& _name) {
    auto it = effects_.find(_name);
    if (it == effects_.end()) {
        std::shared_ptr<const engine::AudioClip> clip;
        if (engine::ResourcePath::IsValidName(_name)) {
            // Quiet when absent: an effect without a clip simply plays nothing.
            clip = engine::Resources::Load<engine::AudioClip>(
                std::string(LocalAssetMgr::basic_music) + _name);
        }
        // A null clip is stored as well, so a missing or invalid name costs one lookup and is not
        // tried again.
        it = effects_.emplace(_name, std::move(clip)).first;
    }
    // Before the players exist, or at volume 0, the call still fills the cache but plays nothing.
    if (it->second && soundSource && soundSource->volume() > 0.0f) {
        soundSource->PlayOneShot(it->second);
    }
}
