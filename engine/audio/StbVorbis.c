/* The Ogg Vorbis decoder, compiled with the engine (so the sanitizers and the fuzzers see it),
   from the copy of stb's header with checked arena sizes (see CMakeLists.txt). Only memory
   buffers are decoded: no stdio. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis_checked.h"
