#pragma once
// AudioClip: a decoded sound in the mixer's format (16-bit signed stereo at 44.1 kHz).
// Loaded with Resources::Load<AudioClip>("Sound/click") from WAV files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Decodes WAV bytes (any rate, channel count or sample format SDL reads) and converts
    // them; null (logged) when the bytes are not a readable WAV.
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, std::string name);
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

// Registers the ".wav" loader with Resources; safe to call more than once.
void RegisterAudioLoaders();

}  // namespace engine
