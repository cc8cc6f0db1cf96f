#include "tools/balance/SilentSounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"

namespace balance {

SilentSounds::SilentSounds() {
    engine::Resources::RegisterLoader<engine::AudioClip>(
        engine::AudioClip::Extensions(), [](const std::string&, const std::string& path) {
            // One frame rather than none: a player never meets an empty clip.
            return std::make_shared<const engine::AudioClip>(
                path, std::vector<std::int16_t>(engine::AudioClip::kChannels, 0));
        });
}

SilentSounds::~SilentSounds() {
    engine::RegisterAudioLoaders();
    engine::Resources::ClearCache();
}

}  // namespace balance
