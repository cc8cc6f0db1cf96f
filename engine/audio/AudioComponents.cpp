/*
 * Teaches the registry to fill an AudioSource from a template node.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    // The listed names are the ones the reader below asks for, so a new field has to be added in
    // both places.
    registry.Register<AudioSource>("AudioSource", {"clip", "volume", "loop", "mute", "playOnAwake"},
                                   [](AudioSource& s, const FieldReader& f) {
                                       // Without a "clip" field the source's present clip is left
                                       // as it is.
                                       if (f.Has("clip")) {
                                           const std::string path = f.String("clip");
                                           auto clip = Resources::Load<AudioClip>(path);
                                           if (!clip) {
                                               f.Fail("clip", "no clip \"" + path + "\"");
                                           }
                                           // A failed load also gets here, so the null clip
                                           // replaces the earlier one and a wrong path can't leave
                                           // an old sound in place.
                                           s.SetClip(clip);
                                       }
                                       // Each of these reads passes the source's current value as
                                       // the fallback, so an absent field changes nothing and the
                                       // defaults live in AudioSource alone.
                                       s.SetVolume(f.Float("volume", s.volume()));
                                       s.SetLoop(f.Bool("loop", s.loop()));
                                       s.SetMute(f.Bool("mute", s.mute()));
                                       s.SetPlayOnAwake(f.Bool("playOnAwake", s.playOnAwake()));
                                   });
}

}  // namespace engine
