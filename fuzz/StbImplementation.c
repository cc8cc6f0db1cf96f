/* stb's image decoders for the fuzz build, compiled with its sanitizers and coverage (the
   other desktop builds link Debian's libstb, which the fuzzers cannot see into). */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
