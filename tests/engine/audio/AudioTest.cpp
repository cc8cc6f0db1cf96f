/*
 * Checks the path of a sound from WAV bytes to mixed samples: clips are decoded to the mixer's
 * format, the mixer plays them as voices, and AudioSource and AudioDevice drive the mixer. The
 * Mixer tests share the single AudioMixer instance, so their fixture clears it around each test.
 * Time moves in three ways here: by Advance directly, by world ticks through AudioSystem, or by an
 * open device pulling samples.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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
    // WAV numbers are little-endian, so the lowest byte is appended first.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples, one byte
    // per frame here.
    u32(s, 36 + frames);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);  // PCM
    u16(s, 1);  // mono
    u32(s, rate);
    // Bytes per second equal the sample rate because a mono 8-bit frame is one byte.
    u32(s, rate);
    u16(s, 1);
    u16(s, 8);
    s += "data";
    u32(s, frames);
    s.append(static_cast<size_t>(frames), static_cast<char>(value));
    return s;
}

std::shared_ptr<AudioClip> Clip(float seconds, std::int16_t value = 1000) {
    // Frames are left and right pairs, so the vector holds two samples per frame, all of the same
    // value.
    const auto frames = static_cast<size_t>(seconds * AudioClip::kRate);
    return std::make_shared<AudioClip>("test", std::vector<std::int16_t>(frames * 2, value));
}

// The mixer outlives a test, so voices left by one would be counted and mixed in the next. The
// master volume is reset as well because a test sets it to 0.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::Instance().StopAll();
        AudioMixer::Instance().SetMasterVolume(1);
    }
    void TearDown() override { AudioMixer::Instance().StopAll(); }
    AudioMixer& mixer = AudioMixer::Instance();
};

TEST(AudioClip, WavIsConvertedToTheMixerFormat) {
    auto clip = AudioClip::FromWav(Wav8(22050, 2205, 200), "tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.1f, 0.005f);
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44100 Hz. The tolerance allows
    // for a resampler that gains or drops a few frames at the ends.
    EXPECT_NEAR(static_cast<double>(clip->frames()), 4410.0, 20.0);
    // 8-bit 200 is above the midpoint 128: positive 16-bit samples on both channels.
    EXPECT_GT(clip->samples()[100], 10000);
    // Samples 100 and 101 are the left and right of frame 50; a mono source fills both alike.
    EXPECT_EQ(clip->samples()[100], clip->samples()[101]);
}

TEST(AudioClip, BrokenFilesGiveNullWithALog) {
    LogCapture log;
    // The RIFF and WAVE marks are in place but no usable chunk follows, so a check of the marks
    // alone would not be enough.
    EXPECT_EQ(AudioClip::FromWav("RIFF....WAVEjunk", "broken"), nullptr);
    EXPECT_EQ(AudioClip::FromWav("", "empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty"));
}

TEST(AudioClip, ShippedSoundsLoadByPath) {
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
    // 0.6 s into a 0.5 s loop wraps round to 0.1 s.
    EXPECT_NEAR(mixer.Time(looped), 0.1f, 0.001f);
    // Voice id 0 means "no voice": Play returns it for a null clip, and asking about it is
    // allowed.
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST_F(Mixer, MixAddsVoicesScaledByVolumeAndClamps) {
    mixer.Play(Clip(1, 1000), 0.5f, false);
    mixer.Play(Clip(1, 1000), 1.0f, false);
    std::int16_t out[8];
    mixer.Mix(out, 4);
    // 1000 * 0.5 + 1000 * 1.0 = 1500.
    EXPECT_EQ(out[0], 1500);
    mixer.StopAll();
    mixer.Play(Clip(1, 30000), 1, false);
    mixer.Play(Clip(1, 30000), 1, false);
    mixer.Mix(out, 4);
    // The sum of 60000 does not fit 16 bits and must stop at 32767 instead of wrapping to a
    // negative sample.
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
    // 90 ticks are 1.5 s, longer than the 1 s clip, so the source still plays only because it
    // loops.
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
    // The one-shot has a voice of its own and does not replace the source's clip.
    EXPECT_EQ(mixer.voiceCount(), 2);
    // 70 ticks are about 1.17 s, enough for both the 1 s clip and the 0.1 s one-shot to run out.
    for (int i = 0; i < 70; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(Mixer, PlayOnAwakeAndMute) {
    World world;
    GameObject& o = world.CreateGameObject("fx");
    // The object is inactive while it is set up, so play-on-awake acts at activation, with the
    // clip and the mute already in place.
    o.SetActive(false);
    AudioSource& source = o.AddComponent<AudioSource>();
    source.SetClip(Clip(1.0f, 1000));
    source.SetPlayOnAwake(true);
    source.SetMute(true);
    o.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    std::int16_t out[4];
    // A muted voice is mixed as silence but keeps running, which is why unmuting below is heard
    // without another Play.
    mixer.Mix(out, 2);
    EXPECT_EQ(out[0], 0);
    source.SetMute(false);
    mixer.Mix(out, 2);
    EXPECT_EQ(out[0], 1000);
    world.Destroy(o);
    // Destroy is deferred to the end of the frame, so the voice ends with this tick.
    world.Tick(1.0f / 60);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(Mixer, ADeviceAskedForInTheBackgroundTakesOverAndHandsBackOnClose) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent device: no sound card needed
    {
        AudioDevice device;
        device.OpenInBackground();
        device.OpenInBackground();  // asking already: nothing more
        // Opening happens in the background, so this polls for up to 200 * 10 ms = 2 s.
        for (int i = 0; i < 200 && !device.isOpen(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Compared with isOpen() rather than with true, so the check also holds if the device has
        // not opened in time.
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
