// Sound files of any shape through the clip loaders: WAV and Ogg Vorbis, by the first bytes as
// the resource loader picks them, then each decoder directly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::AudioClip::FromFile(bytes, "fuzz");
    // The other decoder too, so a WAV seed also exercises the Ogg reader's refusals and the
    // other way round.
    if (bytes.compare(0, 4, "OggS") == 0) {
        engine::AudioClip::FromWav(bytes, "fuzz.wav");
    } else {
        engine::AudioClip::FromOgg(bytes, "fuzz.ogg");
    }
    return 0;
}
