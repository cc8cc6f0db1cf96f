#pragma once
// SettingsMgr: the player's two switches — music (which mutes or unmutes all game audio) and
// vibration — kept in the preference store, and the haptic pulse the game asks for.

#include <string>

#include "game/framework/GameServices.h"
#include "game/framework/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    const std::string MUSIC_KEY = "OpenMusic";
    const std::string VIBRATE_KEY = "OpenVibrate";
    bool m_openMusic = true;
    bool m_openVibrate = true;
    // Player volumes while music is on.
    float musicValue = 0.5f;
    float soundValue = 1.0f;

    // Reads both switches (default on) and applies the volumes.
    void Init();
    void Clear() {}

    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);
    bool OpenVibrate() const { return m_openVibrate; }
    void SetOpenVibrate(bool value);

    // One haptic pulse of that kind when vibration is on; nothing otherwise.
    void Vibrate(HapticKind kind) const;

private:
    // The music switch governs both players; vibration governs no audio.
    void ApplyVolumes() const;
};
