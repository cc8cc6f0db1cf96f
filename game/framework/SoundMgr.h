#pragma once
// SoundMgr: the game's two audio players — music on "musicBg" (looping) and effects on
// "soundGo" — made as children of its object when it first starts.
//
// PlaySound is the effect hook every button calls ("click", "cost", "up", "coinGet"): it
// plays the clip Sound/<name> when one exists and nothing otherwise, on the effect player, so
// the music switch's volume applies.

#include <map>
#include <memory>
#include <string>

#include "game/framework/SceneSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundMgr : public SceneSingleton<SoundMgr> {
public:
    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* bgSource = nullptr;

    void PlayMusic(const std::string& _name);
    // Seconds of the clip on the music player (0 without one).
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);
    void PlaySound(const std::string& _name);

    float musicVolume() const;
    float soundVolume() const;

protected:
    void Start() override { MakePlayers(); }

private:
    void MakePlayers();
    // Volumes asked for before the players exist are applied when they are made.
    float pendingMusicVolume_ = 1.0f;
    float pendingSoundVolume_ = 1.0f;
    // Effect clips by name, including the ones that do not exist (null), looked up once.
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> effects_;
};
