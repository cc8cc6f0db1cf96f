/*
 * Builds WAV files in memory, reads the shipped sounds and checks what the decoder makes of them.
 * Clips of one constant sample value then go through the mixer, so that each expected output is
 * plain arithmetic. The mixer is one shared instance for the whole process, and the fixture clears
 * its voices around each test that uses it. Time moves by hand, through Advance or world ticks,
 * except in the device test, which waits on the real clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

// A mono 8-bit WAV of `frames` samples at `rate`.
std::string Wav8(int rate, int frames, std::uint8_t value) {
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the host: 22050 is
    // 0x5622 and becomes 22 56 00 00.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    std::string s = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data header, 36 in all, plus the samples. For 2205 frames that is 2241.
    u32(s, 36 + frames);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);  // PCM
    u16(s, 1);  // mono
    u32(s, rate);
    // The second value is bytes per second. It equals the sample rate because a mono 8-bit frame
    // is one byte, which is also the block size written next.
    u32(s, rate);
    u16(s, 1);
    u16(s, 8);
    s += "data";
    u32(s, frames);
    s.append(static_cast<size_t>(frames), static_cast<char>(value));
    return s;
}

// A WAV file: `format` 1 (PCM) or 3 (float), `bits` per sample, `data` bytes of samples (or
// of zeros when empty). `claimedData` overrides the data chunk's size field.
struct WavSpec {
    // The tests fill this with designated initialisers, which must follow the order of
    // declaration. Moving a field breaks the cases that name it together with its neighbours.
    int format = 1;
    int channels = 1;
    std::uint32_t rate = 44100;
    int bits = 16;
    std::string data;
    std::uint32_t dataBytes = 0;    // zeros when `data` is empty
    std::int64_t claimedData = -1;  // the size field, when not the real size
    int blockAlign = -1;            // when not channels * bits / 8
};
// Writes the fields as the spec gives them, without checking that they agree, so a test can build
// a header that contradicts itself or its data.
std::string Wav(const WavSpec& w) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, std::uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    // Samples given in `data` win, and `dataBytes` is then ignored.
    const std::string data = w.data.empty() ? std::string(w.dataBytes, '\0') : w.data;
    // Zero is a usable override, so only a negative value means "work it out". The division is in
    // integers: 12-bit mono gives 1 * 12 / 8 = 1 byte.
    const int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
    std::string s = "RIFF";
    // This size follows the real data even when the data chunk claims another one.
    u32(s, static_cast<std::uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, static_cast<std::uint32_t>(w.format));
    u16(s, static_cast<std::uint32_t>(w.channels));
    u32(s, w.rate);
    // Unsigned arithmetic, so an absurd rate wraps instead of being undefined: 4'000'000'000 Hz at
    // 2 bytes per block is stored as 3705032704.
    u32(s, w.rate * static_cast<std::uint32_t>(align));
    u16(s, static_cast<std::uint32_t>(align));
    u16(s, static_cast<std::uint32_t>(w.bits));
    s += "data";
    u32(s, w.claimedData >= 0 ? static_cast<std::uint32_t>(w.claimedData)
                              : static_cast<std::uint32_t>(data.size()));
    return s + data;
}

// A file that cannot be opened gives an empty string, not an error, so a caller has to check the
// size before relying on the content.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Already in the mixer's format, interleaved stereo at kRate, so no decoding is involved. Half a
// second at 44100 Hz is 22050 frames and 44100 samples, all equal, which makes a mixed value
// independent of the play position.
std::shared_ptr<AudioClip> Clip(float seconds, std::int16_t value = 1000) {
    const auto frames = static_cast<size_t>(seconds * AudioClip::kRate);
    return std::make_shared<AudioClip>("test", std::vector<std::int16_t>(frames * 2, value));
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::Instance().StopAll();
        // The volume outlives a test: one of them leaves it at 0, and the next would hear silence
        // without this line.
        AudioMixer::Instance().SetMasterVolume(1);
    }
    // Runs after the locals of the test body are gone, so voices left over from its world are
    // dropped before another test starts.
    void TearDown() override { AudioMixer::Instance().StopAll(); }
    AudioMixer& mixer = AudioMixer::Instance();
};

// 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at the mixer's rate. The tolerances
// leave the resampler some room at the ends.
TEST(AudioClip, WavIsConvertedToTheMixerFormat) {
    auto clip = AudioClip::FromWav(Wav8(22050, 2205, 200), "tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.1f, 0.005f);
    EXPECT_NEAR(static_cast<double>(clip->frames()), 4410.0, 20.0);
    // 8-bit 200 is above the midpoint 128: positive 16-bit samples on both channels.
    EXPECT_GT(clip->samples()[100], 10000);
    // Samples are interleaved, so 100 and 101 are the left and right of frame 50.
    EXPECT_EQ(clip->samples()[100], clip->samples()[101]);
}

TEST(AudioClip, BrokenFilesGiveNullWithALog) {
    LogCapture log;
    // One capture serves both calls, and the name passed with the bytes tells their log lines
    // apart.
    EXPECT_EQ(AudioClip::FromWav("RIFF....WAVEjunk", "broken"), nullptr);
    EXPECT_EQ(AudioClip::FromWav("", "empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty"));
}

// Headers that claim what no sound needs are refused before anything is allocated for them:
// one error line naming the file and the reason, and no clip.
TEST(AudioClip, DamagedHeadersAreRefusedWithALine) {
    struct Case {
        const char* what;
        WavSpec wav;
        const char* said;
    };
    // Some headers break more than one limit, and the expected text fixes which is reported.
    // 100000 bytes at 1 Hz would also last 50000 s, yet the rate is named. The last case lasts
    // just 20 s but holds 8 * 192000 * 20 = 30720000 samples, so the length limit alone would let
    // it through.
    const Case cases[] = {
        {"1 Hz with 100 KB", {.rate = 1, .dataBytes = 100000}, "a sample rate of 1 Hz"},
        {"a rate of 4 GHz", {.rate = 4'000'000'000u, .dataBytes = 1000}, "Hz is outside"},
        {"no channel", {.channels = 0, .dataBytes = 100, .blockAlign = 2}, "0 channels"},
        {"65535 channels", {.channels = 65535, .dataBytes = 100, .blockAlign = 0}, "channels"},
        {"nine channels", {.channels = 9, .dataBytes = 180}, "9 channels, not 1..8"},
        {"blocks of the wrong size",
         {.channels = 2, .dataBytes = 100, .blockAlign = 3},
         "blocks of 3 bytes"},
        {"ADPCM", {.format = 2, .bits = 4, .dataBytes = 100}, "WAV format 2"},
        {"12-bit PCM", {.bits = 12, .dataBytes = 100}, "12-bit samples is not supported"},
        {"half an hour at 4 kHz",
         {.rate = 4000, .bits = 8, .dataBytes = 4000 * 1800},
         "lasts 1800 s, longer than the 300 s"},
        {"twenty seconds of eight channels at 192 kHz",
         {.channels = 8, .rate = 192000, .bits = 8, .dataBytes = 8 * 192000 * 20},
         "holds 30720000 samples, more than the 28800000"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case: they share one sound name, so a line from an earlier case
        // could otherwise satisfy this one.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromWav(Wav(c.wav), "Sound/damaged"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound/damaged")) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.said)) << c.what;
    }
}

TEST(AudioClip, SampleFormatsAndLayoutsReachTheMixerFormat) {
    // Float, 24-bit and 32-bit PCM, and six channels folded to stereo.
    std::string floats;
    for (int i = 0; i < 441; ++i) {
        const float v = 0.5f;
        floats.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    auto f = AudioClip::FromWav(Wav({.format = 3, .bits = 32, .data = floats}), "float");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frames(), 441u);
    // 0.5 of full scale is 16384. The tolerance of 2 admits a scale of 32767 as well as 32768.
    EXPECT_NEAR(f->samples()[10], 16384, 2);

    std::string pcm24;
    // The length is given because the bytes begin with zeros, where a plain C string would end.
    // Lowest byte first they read 0xC00000, which is -4194304 of 8388608.
    for (int i = 0; i < 100; ++i) pcm24 += std::string("\x00\x00\xc0", 3);  // -0.5
    auto p24 = AudioClip::FromWav(Wav({.bits = 24, .data = pcm24}), "pcm24");
    ASSERT_TRUE(p24);
    EXPECT_NEAR(p24->samples()[0], -16384, 2);

    std::string six;  // left channels at 0.25 (16-bit 8192), right channels at 0
    for (int i = 0; i < 100; ++i) {
        for (int c = 0; c < 6; ++c)
            six += c % 2 == 0 ? std::string("\x00\x20", 2) : std::string(2, '\0');
    }
    auto s6 = AudioClip::FromWav(Wav({.channels = 6, .data = six}), "six");
    ASSERT_TRUE(s6);
    EXPECT_EQ(s6->frames(), 100u);
    // Three left channels at 8192 must come out near 8192, so the fold keeps the level; a plain
    // sum would be 24576. The right side stays exactly 0, so nothing leaks across.
    EXPECT_NEAR(s6->samples()[0], 8191, 2);
    EXPECT_EQ(s6->samples()[1], 0);
}

TEST(AudioClip, AFileCutShortPlaysWhatIsThere) {
    LogCapture log;
    // The header claims almost 2 GB, but 882 bytes are there: 441 mono frames of 2 bytes. This
    // gives a warning and a clip, where a damaged header gives an error and null.
    auto clip = AudioClip::FromWav(Wav({.dataBytes = 882, .claimedData = 0x7FFFFFF0}), "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 441u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut short"));
}

TEST(AudioClip, OggVorbisDecodesAndDamagedStreamsAreRefused) {
    const std::string bgm = ReadAsset("Sound/bgm.ogg");
    ASSERT_GT(bgm.size(), 10000u);
    auto clip = AudioClip::FromFile(bgm, "bgm");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 16.0f, 0.05f);
    // Counts samples well away from silence. More than a quarter of them must be loud, which a
    // decoder returning the right length of zeros would fail.
    std::size_t loud = 0;
    for (std::int16_t v : clip->samples()) loud += (v > 1000 || v < -1000) ? 1 : 0;
    EXPECT_GT(loud, clip->samples().size() / 4);

    LogCapture log;
    EXPECT_EQ(AudioClip::FromOgg("OggS" + std::string(200, '\x7f'), "garbage"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a readable Ogg Vorbis file: garbage"));
    // Cut inside the headers: refused; cut inside the audio: the part that is there.
    EXPECT_EQ(AudioClip::FromOgg(bgm.substr(0, 200), "headers"), nullptr);
    auto half = AudioClip::FromOgg(bgm.substr(0, bgm.size() / 2), "half");
    // Null is accepted too; a clip that does come back must be shorter than the whole piece.
    if (half) {
        EXPECT_LT(half->length(), 16.0f);
    }
}

TEST(AudioClip, ShippedSoundsLoadByPath) {
    // The root and the loaders are set before the first Load. The names carry no extension, so the
    // lookup has to find the file type itself.
    Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    RegisterAudioLoaders();
    for (const char* name :
         {"Sound/click", "Sound/cost", "Sound/up", "Sound/coinGet", "Sound/bgm"}) {
        auto clip = Resources::Load<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
    }
    EXPECT_GT(Resources::Load<AudioClip>("Sound/bgm")->length(), 10.0f);
}

TEST_F(Mixer, VoicesEndUnlessTheyLoop) {
    auto once = mixer.Play(Clip(0.5f), 1, false);
    auto looped = mixer.Play(Clip(0.5f), 1, true);
    EXPECT_TRUE(mixer.IsPlaying(once));
    mixer.Advance(0.6f);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    // A loop wraps and keeps the remainder: 0.6 s into a 0.5 s clip is 0.1 s.
    EXPECT_NEAR(mixer.Time(looped), 0.1f, 0.001f);
    // A null clip starts nothing and gives 0, the id that stands for no voice.
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST_F(Mixer, MixAddsVoicesScaledByVolumeAndClamps) {
    mixer.Play(Clip(1, 1000), 0.5f, false);
    mixer.Play(Clip(1, 1000), 1.0f, false);
    std::int16_t out[8];
    // The count is in stereo frames, so 4 frames fill all 8 samples of the buffer.
    mixer.Mix(out, 4);
    // 1000 * 0.5 + 1000 * 1.0 = 1500.
    EXPECT_EQ(out[0], 1500);
    mixer.StopAll();
    mixer.Play(Clip(1, 30000), 1, false);
    mixer.Play(Clip(1, 30000), 1, false);
    mixer.Mix(out, 4);
    // The sum is 60000. Kept to 16 bits without the clamp it would wrap to -5536, a loud click.
    EXPECT_EQ(out[3], 32767);
    mixer.SetMasterVolume(0);
    mixer.Mix(out, 4);
    EXPECT_EQ(out[0], 0);
}

TEST_F(Mixer, SourcesPlayStopAndStopWhenDisabled) {
    World world;
    AudioSystem system(world);
    GameObject& o = world.CreateGameObject("music");
    AudioSource& source = o.AddComponent<AudioSource>();
    source.SetClip(Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Play();  // restarts: still one voice
    EXPECT_EQ(mixer.voiceCount(), 1);
    // 90 ticks are 1.5 s, past the end of the 1 s clip, so only the loop keeps it playing.
    for (int i = 0; i < 90; ++i) {
        world.Tick(1.0f / 60);  // the system advances the voices without a device
    }
    EXPECT_TRUE(source.isPlaying());
    o.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    o.SetActive(true);
    source.SetLoop(false);
    source.Play();
    source.PlayOneShot(Clip(0.1f));
    // A one-shot gets a voice of its own beside the source's main one.
    EXPECT_EQ(mixer.voiceCount(), 2);
    // 70 ticks are about 1.17 s, enough for both the 1 s clip and the 0.1 s one-shot to end.
    for (int i = 0; i < 70; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(Mixer, PlayOnAwakeAndMute) {
    World world;
    GameObject& o = world.CreateGameObject("fx");
    // Inactive while it is set up, so that the activation below is what starts playback, with clip
    // and flags in place.
    o.SetActive(false);
    AudioSource& source = o.AddComponent<AudioSource>();
    source.SetClip(Clip(1.0f, 1000));
    source.SetPlayOnAwake(true);
    source.SetMute(true);
    o.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    std::int16_t out[4];
    mixer.Mix(out, 2);
    // Mute silences the voice without stopping it, so unmuting is heard in the next mix without
    // another Play.
    EXPECT_EQ(out[0], 0);
    source.SetMute(false);
    mixer.Mix(out, 2);
    EXPECT_EQ(out[0], 1000);
    world.Destroy(o);
    // The voice is checked after a tick, which lets the destruction take effect.
    world.Tick(1.0f / 60);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(Mixer, ADeviceAskedForInTheBackgroundTakesOverAndHandsBackOnClose) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent device: no sound card needed
    {
        AudioDevice device;
        device.OpenInBackground();
        device.OpenInBackground();  // asking already: nothing more
        // Waits at most 200 * 10 ms = 2 s and then goes on, open or not. The next check therefore
        // compares the two states instead of demanding an open device.
        for (int i = 0; i < 200 && !device.isOpen(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(mixer.deviceActive(), device.isOpen()) << "the device pulls once it is open";
        device.Close();  // waits for an answer still coming
        EXPECT_FALSE(device.isOpen());
        EXPECT_FALSE(mixer.deviceActive());
    }
    // Without a device the voices move on by frame time again.
    auto voice = mixer.Play(Clip(0.5f), 1, false);
    mixer.Advance(0.6f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
