/*
 * Loads the two player switches, writes each change straight to the preference store, and pushes
 * the music switch to the sound players. Vibration is consulted only at the moment a pulse is
 * requested.
 */
#include "game/framework/SettingsMgr.h"

#include "engine/core/World.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SoundMgr.h"

void SettingsMgr::Init() {
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
    m_openVibrate = LocalSave::GetBool(VIBRATE_KEY, true);
    ApplyVolumes();
}

void SettingsMgr::SetOpenMusic(bool value) {
    m_openMusic = value;
    LocalSave::SetBool(MUSIC_KEY, value);
    ApplyVolumes();
}

void SettingsMgr::SetOpenVibrate(bool value) {
    m_openVibrate = value;
    LocalSave::SetBool(VIBRATE_KEY, value);
}

void SettingsMgr::Vibrate(HapticKind kind) const {
    if (m_openVibrate) {
        GameServices::Get().hapticPulse(kind);
    }
}

void SettingsMgr::ApplyVolumes() const {
    if (!engine::World::HasCurrent()) {
        return;  // no players without a scene (tools and model tests)
    }
    // Instance() throws without a current World, hence the guard above. The volumes are passed
    // unchanged beside the mute flag, so unmuting restores them.
    SoundMgr& sound = SoundMgr::Instance();
    sound.SetMusicVol(musicValue, !m_openMusic);
    sound.SetSoundVo(soundValue, !m_openMusic);
}
