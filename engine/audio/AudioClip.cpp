/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a clip of interleaved 16-bit stereo samples at
 * the mixer's rate. The first four bytes pick the decoder, which fills a Decoded with floats at
 * the file's own rate and channel count; Convert then folds, resamples and quantises them, and the
 * constructor takes the result. Both decoders pass the file's claimed shape through the same
 * limits before they allocate sample storage. A refused file is logged where the problem is found
 * and comes back as a null pointer. Nothing is kept between calls, apart from the loader
 * registered with Resources at the end.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

// A sound's samples as read from its file, before conversion: interleaved, -1..1.
struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
};

// Rounds to whole seconds for log text, so a clip only slightly over the limit can be reported
// with the same number as the limit itself.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", seconds);
    return text;
}

// What a file says about its rate, channels and length, checked before anything is decoded
// or allocated for it. Logs and returns false when the clip is refused.
bool CheckShape(const std::string& name, long long rate, long long channels, std::uint64_t frames) {
    // The order of the tests matters: the rate is checked before it divides the frame count, and
    // the length and channel count are bounded before they are multiplied into a sample total.
    if (rate < AudioClip::kMinSourceRate || rate > AudioClip::kMaxSourceRate) {
        Log::Error("AudioClip: " + name + ": a sample rate of " + std::to_string(rate) +
                   " Hz is outside " + std::to_string(AudioClip::kMinSourceRate) + ".." +
                   std::to_string(AudioClip::kMaxSourceRate) + " Hz; not loaded");
        return false;
    }
    if (channels < 1 || channels > AudioClip::kMaxSourceChannels) {
        Log::Error("AudioClip: " + name + ": " + std::to_string(channels) + " channels, not 1.." +
                   std::to_string(AudioClip::kMaxSourceChannels) + "; not loaded");
        return false;
    }
    const double seconds = static_cast<double>(frames) / static_cast<double>(rate);
    if (seconds > AudioClip::kMaxSeconds) {
        Log::Error("AudioClip: " + name + ": lasts " + Seconds(seconds) + " s, longer than the " +
                   Seconds(AudioClip::kMaxSeconds) + " s a sound may hold; not loaded");
        return false;
    }
    // Counts single samples, not frames: 1000 stereo frames are 2000 samples. A clip within the
    // time limit can still fail here when it has a high rate or many channels.
    const std::uint64_t samples = frames * static_cast<std::uint64_t>(channels);
    if (samples > AudioClip::kMaxSourceSamples) {
        Log::Error("AudioClip: " + name + ": holds " + std::to_string(samples) +
                   " samples, more than the " + std::to_string(AudioClip::kMaxSourceSamples) +
                   " (five minutes of 48 kHz stereo) a sound may hold; not loaded");
        return false;
    }
    return true;
}

// Reads four bytes in little-endian order, as RIFF stores them: 44 AC 00 00 in hex gives 0xAC44,
// or 44100. Each byte goes through unsigned char first, since a plain char of 0x80 or more may be
// negative and would smear its sign over the higher bits. The caller must have checked that at + 3
// lies inside the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// One sample of a WAV's data as -1..1.
float WavSample(const unsigned char* p, int format, int bits) {
    // Format 3 is IEEE float, anything else here is integer PCM. DecodeWav has already rejected
    // other combinations, so the float path takes 64 bits whenever it is not 32, and the default
    // case below is 32-bit PCM.
    if (format == 3) {
        if (bits == 32) {
            float v;
            // Copied rather than read through a cast pointer, because a sample may start at an
            // address not aligned for a float. Infinities and NaN become silence, so they cannot
            // spread through the averaging and interpolation in Convert.
            std::memcpy(&v, p, sizeof v);
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        double v;
        std::memcpy(&v, p, sizeof v);
        return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the 32-bit word so that the sample's sign bit
            // becomes the word's sign bit. Bytes 00 00 40 in hex give 0x40000000, which is 0.5
            // after the division; 00 00 80 give -1.
            const std::int32_t v = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                static_cast<std::uint32_t>(p[2]) << 24);
            return static_cast<float>(v) / 2147483648.0f;
        }
        default: {
            const std::int32_t v = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
            return static_cast<float>(v) / 2147483648.0f;
        }
    }
}

// RIFF WAVE with PCM (8, 16, 24 or 32 bits) or float (32 or 64 bits) samples, also in the
// extensible form. Chunks are walked with 64-bit offsets; a data chunk longer than the file
// plays what is there.
bool DecodeWav(const std::string& bytes, const std::string& name, Decoded& out) {
    // The size test comes first, so both comparisons have their bytes. The length stored in the
    // RIFF header is not consulted; the walk is bounded by the real size of the file.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        Log::Error("AudioClip: not a readable WAV: " + name + " (no RIFF WAVE header)");
        return false;
    }
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    long long rate = 0;
    bool haveFormat = false;
    std::size_t dataAt = 0;
    std::uint64_t dataSize = 0;
    bool haveData = false;
    std::uint64_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t size = U32(bytes, static_cast<std::size_t>(at) + 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            const auto b = static_cast<std::size_t>(body);
            format = U16(bytes, b);
            channels = U16(bytes, b + 2);
            rate = U32(bytes, b + 4);
            blockAlign = U16(bytes, b + 12);
            bits = U16(bytes, b + 14);
            // 0xFFFE marks the extensible form, where the real format code opens the sub-format
            // field 24 bytes into the chunk. If the chunk is too short for it, the code stays
            // 0xFFFE and is refused as unsupported below.
            if (format == 0xFFFE && size >= 40 && body + 26 <= bytes.size()) {
                format = U16(bytes, b + 24);  // the sub-format's first two bytes
            }
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // Only a data chunk that follows a format chunk is accepted; an earlier one is stepped
            // over like an unknown chunk. The first one accepted ends the walk.
            dataAt = static_cast<std::size_t>(body);
            // Limits the declared size to the bytes that are present. With 1044 bytes in the file,
            // a body at 44 and a declared size of 2000, 1000 bytes are used.
            dataSize = std::min<std::uint64_t>(
                size, bytes.size() - std::min<std::uint64_t>(body, bytes.size()));
            if (dataSize < size) {
                Log::Warning("AudioClip: " + name + ": the data chunk is cut short; " +
                             std::to_string(dataSize) + " of " + std::to_string(size) +
                             " bytes are played");
            }
            haveData = true;
            break;
        }
        // Chunks are padded to an even length and the pad byte is not counted in the size: a chunk
        // of 5 bytes moves the walk on by 8 + 5 + 1 = 14. Without it, each later header would be
        // read one byte off.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        Log::Error("AudioClip: not a readable WAV: " + name + " (" +
                   (haveFormat ? "no data chunk" : "no format chunk") + ")");
        return false;
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt) {
        Log::Error("AudioClip: " + name + ": WAV format " + std::to_string(format) + " with " +
                   std::to_string(bits) + "-bit samples is not supported (PCM or float only)");
        return false;
    }
    const int sampleBytes = bits / 8;
    // The block size must be exactly one sample per channel, such as 4 bytes for 16-bit stereo.
    // This also keeps it above zero for the division that follows, and lets the read loop step by
    // sampleBytes alone.
    if (channels < 1 || blockAlign != channels * sampleBytes) {
        Log::Error("AudioClip: not a readable WAV: " + name + " (" + std::to_string(channels) +
                   " channels in blocks of " + std::to_string(blockAlign) + " bytes)");
        return false;
    }
    // Integer division drops an incomplete last frame: 1003 bytes in blocks of 4 give 250 frames.
    // The loop below therefore reads no further than dataSize. An empty data chunk gives zero
    // frames and loads as an empty clip.
    const std::uint64_t frames = dataSize / static_cast<std::uint64_t>(blockAlign);
    if (!CheckShape(name, rate, channels, frames)) {
        return false;
    }
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + dataAt;
    for (float& sample : out.samples) {
        sample = WavSample(p, format, bits);
        p += sampleBytes;
    }
    return true;
}

bool DecodeVorbis(const std::string& bytes, const std::string& name, Decoded& out) {
    // The decoder takes the length as an int, so a larger size would be mangled by the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("AudioClip: " + name + ": a file of " + std::to_string(bytes.size()) +
                   " bytes is too large; not loaded");
        return false;
    }
    // The decoder works in a fixed arena: a damaged header cannot make it allocate more.
    const std::unique_ptr<char[]> arena(new char[AudioClip::kVorbisArenaBytes]);
    // The decoder lives inside this arena, so the arena must outlast every use of v.
    stb_vorbis_alloc alloc{arena.get(), static_cast<int>(AudioClip::kVorbisArenaBytes)};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, &alloc);
    if (v == nullptr) {
        Log::Error("AudioClip: not a readable Ogg Vorbis file: " + name + " (error " +
                   std::to_string(error) + ")");
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const std::uint64_t claimed = stb_vorbis_stream_length_in_samples(v);
    if (!CheckShape(name, info.sample_rate, info.channels, claimed)) {
        stb_vorbis_close(v);
        return false;
    }
    // The claimed length comes from the last page; the decoded length is bounded as it grows.
    const auto maxFrames =
        static_cast<std::uint64_t>(AudioClip::kMaxSeconds * static_cast<double>(info.sample_rate));
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    // Reserved for what the file claims only as far as its size makes plausible (Vorbis
    // rarely packs more than 64 samples in a byte); a longer stream grows as it decodes.
    out.samples.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(
        claimed * static_cast<std::uint64_t>(info.channels), bytes.size() * 64)));
    std::uint64_t frames = 0;
    for (;;) {
        int channels = 0;
        float** outputs = nullptr;
        const int n = stb_vorbis_get_frame_float(v, &channels, &outputs);
        if (n <= 0) {
            break;
        }
        if (channels != out.channels) {
            break;  // a stream that changes its layout midway ends there
        }
        frames += static_cast<std::uint64_t>(n);
        // Tested before the block is appended, so the stored samples stay within the time limit
        // even when the file claimed a shorter length.
        if (frames > maxFrames) {
            stb_vorbis_close(v);
            // Called only for its log message, now with the decoded count; the clip is refused
            // whatever it returns.
            CheckShape(name, out.rate, out.channels, frames);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                const float s = outputs[c][i];
                // The decoder hands out one array per channel; this loop order interleaves them
                // frame by frame, as Convert expects.
                out.samples.push_back(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f);
            }
        }
    }
    stb_vorbis_close(v);
    if (out.samples.empty()) {
        Log::Error("AudioClip: not a readable Ogg Vorbis file: " + name + " (no audio)");
        return false;
    }
    return true;
}

std::int16_t ToS16(float v) {
    // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 gives
    // 16384. The clamp comes before the rounding, so the narrowing cast cannot wrap.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Into the mixer's format: channels folded to stereo (even channels left, odd right; mono on
// both), the rate changed by linear interpolation. The size is known before it is allocated.
std::vector<std::int16_t> Convert(const Decoded& in) {
    const auto channels = static_cast<std::size_t>(in.channels);
    const std::size_t frames = in.samples.size() / channels;
    std::vector<float> stereo(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const float* s = &in.samples[f * channels];
        // Mono has to leave the loop here, because its count of right channels would be zero in
        // the division below.
        if (channels == 1) {
            stereo[2 * f] = stereo[2 * f + 1] = s[0];
            continue;
        }
        float left = 0.0f, right = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            (c % 2 == 0 ? left : right) += s[c];
        }
        // Each side is averaged over the channels that fed it, so folding cannot push it past full
        // scale. Three channels give two on the left (0 and 2) and one on the right.
        stereo[2 * f] = left / static_cast<float>((channels + 1) / 2);
        stereo[2 * f + 1] = right / static_cast<float>(channels / 2);
    }
    std::vector<std::int16_t> out;
    // An empty clip must take this way out even at another rate, since frames - 1 would wrap
    // around below.
    if (in.rate == AudioClip::kRate || frames == 0) {
        out.resize(stereo.size());
        std::transform(stereo.begin(), stereo.end(), out.begin(), ToS16);
        return out;
    }
    const double step = static_cast<double>(in.rate) / AudioClip::kRate;
    // Rounded up so that the tail is kept: 3 frames at twice the mixer's rate become 2, taken at
    // source positions 0 and 2.
    const auto outFrames = static_cast<std::size_t>(
        std::ceil(static_cast<double>(frames) * AudioClip::kRate / static_cast<double>(in.rate)));
    out.resize(outFrames * 2);
    for (std::size_t j = 0; j < outFrames; ++j) {
        const double pos = static_cast<double>(j) * step;
        // Output frame j falls between source frames i and k, with t as the weight of k. At half
        // the mixer's rate, j = 3 lies at position 1.5 and mixes frames 1 and 2 equally. Past the
        // last frame, i and k are the same, so its value is held instead of reading beyond the
        // end.
        const std::size_t i = std::min(static_cast<std::size_t>(pos), frames - 1);
        const std::size_t k = std::min(i + 1, frames - 1);
        const auto t = static_cast<float>(pos - static_cast<double>(i));
        for (std::size_t c = 0; c < 2; ++c) {
            out[2 * j + c] = ToS16(stereo[2 * i + c] * (1.0f - t) + stereo[2 * k + c] * t);
        }
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // A sample left without its partner is dropped so the clip holds whole stereo frames. The test
    // looks at the member, as the parameter has already been moved from.
    if (samples_.size() % kChannels != 0) {
        samples_.pop_back();
    }
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, std::string name) {
    if (bytes.empty()) {
        Log::Error("AudioClip: empty file " + name);
        return nullptr;
    }
    Decoded decoded;
    if (!DecodeWav(bytes, name, decoded)) {
        return nullptr;
    }
    // The name is moved only now, after the decoder has used it for its messages.
    return std::make_shared<AudioClip>(std::move(name), Convert(decoded));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::string& bytes, std::string name) {
    if (bytes.empty()) {
        Log::Error("AudioClip: empty file " + name);
        return nullptr;
    }
    Decoded decoded;
    if (!DecodeVorbis(bytes, name, decoded)) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), Convert(decoded));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& bytes, std::string name) {
    // Anything without the Ogg signature is tried as WAV, whatever its extension. Short or empty
    // input compares unequal here, and FromWav logs the reason.
    if (bytes.compare(0, 4, "OggS") == 0) {
        return FromOgg(bytes, std::move(name));
    }
    return FromWav(bytes, std::move(name));
}

void RegisterAudioLoaders() {
    Resources::RegisterLoader<AudioClip>(
        AudioClip::Extensions(), [](const std::string& bytes, const std::string& path) {
            // The path becomes the clip's name, which is what the log messages show. A failed load
            // passes its null pointer on to Resources.
            return std::shared_ptr<const AudioClip>(AudioClip::FromFile(bytes, path));
        });
}

}  // namespace engine
