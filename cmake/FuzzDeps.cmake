# The fuzz preset's libraries: FreeType built from Debian's source package with the preset's
# sanitizers and coverage (fuzz/build-deps.sh, cached outside the repository), and stb's image
# decoders compiled from the system's headers, so that fuzz_font and fuzz_image see inside the
# decoders rather than around them.

include("${CMAKE_CURRENT_LIST_DIR}/CachedDeps.cmake")
hw_cached_deps(HW_FUZZ_DEPS fuzz/build-deps.sh "the fuzz build's instrumented FreeType")
set(FREETYPE_INCLUDE_DIR_ft2build "${HW_FUZZ_DEPS}/include/freetype2" CACHE PATH "" FORCE)
set(FREETYPE_INCLUDE_DIR_freetype2 "${HW_FUZZ_DEPS}/include/freetype2" CACHE PATH "" FORCE)
set(FREETYPE_LIBRARY_RELEASE "${HW_FUZZ_DEPS}/lib/libfreetype.a" CACHE FILEPATH "" FORCE)
set(FREETYPE_LIBRARY "${HW_FUZZ_DEPS}/lib/libfreetype.a" CACHE FILEPATH "" FORCE)

add_library(stb STATIC "${CMAKE_SOURCE_DIR}/fuzz/StbImplementation.c")
target_compile_options(stb PRIVATE -w)
