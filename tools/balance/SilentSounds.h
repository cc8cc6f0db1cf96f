#pragma once
// SilentSounds: while one is alive, sound files load as silence (a single silent sample frame)
// instead of being decoded and resampled. The balance simulator's session opens no audio
// device, so nobody hears its sounds, and decoding the harbour's music loop alone costs as
// much as the first simulated minutes of play. Music still "plays" (a looping clip keeps
// playing), so everything that asks whether it does sees what it sees in the game.
//
// When it goes, the real loader is back and the stand-in clips are forgotten (the resource
// cache is emptied), so a later load in the same process decodes the real sound.

namespace balance {

class SilentSounds {
public:
    SilentSounds();
    ~SilentSounds();
    SilentSounds(const SilentSounds&) = delete;
    SilentSounds& operator=(const SilentSounds&) = delete;
};

}  // namespace balance
