// The simulator's sounds: silent stand-ins while it runs, the real clips again afterwards.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "tools/balance/SilentSounds.h"

namespace {

TEST(SilentSounds, StandInForTheMusicOnlyWhileAlive) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::RegisterAudioLoaders();
    {
        // The inner braces set the lifetime: silence ends at the closing one, before the second
        // load of the same path.
        const balance::SilentSounds silence;
        auto clip = engine::Resources::Load<engine::AudioClip>("Sound/bgm");
        ASSERT_NE(clip, nullptr) << "a sound that exists still loads";
        EXPECT_EQ(clip->frames(), 1u);
        // One frame holds one zero sample per channel, the shortest clip that still has data.
        EXPECT_EQ(clip->samples(), std::vector<std::int16_t>(engine::AudioClip::kChannels, 0));
        EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Sound/no_such_sound"), nullptr)
            << "one that does not exist stays missing";
    }
    auto clip = engine::Resources::Load<engine::AudioClip>("Sound/bgm");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 1.0f) << "the real music once the simulator is done";
}

}  // namespace
