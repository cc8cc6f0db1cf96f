#pragma once
// AudioClip: a decoded sound in the mixer's format (16-bit signed stereo at 44.1 kHz).
// Loaded with Resources::Load<AudioClip>("Sound/click") from Ogg Vorbis (music and long
// sounds) or WAV files (short effects).
//
// Sound files come from the install and may be damaged: what a file claims (rate, channels,
// length) is checked before anything is decoded or allocated for it, so a header cannot make
// the game reserve gigabytes. A refused file logs one line and loads as nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // What a sound file may hold: rates of 4 to 192 kHz, one to eight channels, five minutes,
    // and at most five minutes of 48 kHz stereo in samples (about 115 MB while decoding).
    static constexpr int kMinSourceRate = 4000;
    static constexpr int kMaxSourceRate = 192000;
    static constexpr int kMaxSourceChannels = 8;
    static constexpr double kMaxSeconds = 300.0;
    static constexpr std::uint64_t kMaxSourceSamples = 300ull * 48000 * 2;
    // The Vorbis decoder's working memory, fixed.
    static constexpr std::size_t kVorbisArenaBytes = 1u << 20;

    // The file extensions sounds load from, the first found winning.
    static std::vector<std::string> Extensions() { return {".ogg", ".wav"}; }

    // Decodes WAV bytes (PCM of 8 to 32 bits or float, any rate and channel count within the
    // bounds above) and converts them; null (logged) when the bytes are refused.
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, std::string name);
    // The same for Ogg Vorbis bytes.
    static std::shared_ptr<AudioClip> FromOgg(const std::string& bytes, std::string name);
    // Ogg Vorbis when the bytes start with an Ogg page, else WAV.
    static std::shared_ptr<AudioClip> FromFile(const std::string& bytes, std::string name);
    // From interleaved stereo samples already in the mixer format.
    AudioClip(std::string name, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Sample frames (one left + right pair each).
    std::size_t frames() const { return samples_.size() / kChannels; }
    float length() const { return static_cast<float>(frames()) / kRate; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
};

// Registers the ".ogg" and ".wav" loader with Resources; safe to call more than once.
void RegisterAudioLoaders();

}  // namespace engine
