#pragma once
// AudioComponents: registers "AudioSource" for templates with the fields
//   clip (resource path, "Sound/click"), volume, loop, mute, playOnAwake
// A missing clip is logged with the node's path; the source then plays nothing.

namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
