# The fuzz preset's libraries: FreeType built from Debian's source package with the preset's
# sanitizers and coverage (fuzz/build-deps.sh, cached outside the repository), and stb's image
# decoders compiled from the system's headers, so that fuzz_font and fuzz_image see inside the
# decoders rather than around them.

set(HW_FUZZ_DEPS "" CACHE PATH "Prefix of the fuzz build's FreeType (fuzz/build-deps.sh)")
if(NOT HW_FUZZ_DEPS OR NOT EXISTS "${HW_FUZZ_DEPS}/.complete")
  message(STATUS "fuzz: preparing an instrumented FreeType (fuzz/build-deps.sh)")
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/fuzz/build-deps.sh"
                  OUTPUT_VARIABLE deps_output RESULT_VARIABLE deps_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" deps_prefix "${deps_output}")
  if(NOT deps_result EQUAL 0 OR NOT EXISTS "${deps_prefix}/.complete")
    message(FATAL_ERROR "fuzz: building FreeType failed (fuzz/build-deps.sh)")
  endif()
  set(HW_FUZZ_DEPS "${deps_prefix}" CACHE PATH "" FORCE)
endif()
set(FREETYPE_INCLUDE_DIR_ft2build "${HW_FUZZ_DEPS}/include/freetype2" CACHE PATH "" FORCE)
set(FREETYPE_INCLUDE_DIR_freetype2 "${HW_FUZZ_DEPS}/include/freetype2" CACHE PATH "" FORCE)
set(FREETYPE_LIBRARY_RELEASE "${HW_FUZZ_DEPS}/lib/libfreetype.a" CACHE FILEPATH "" FORCE)
set(FREETYPE_LIBRARY "${HW_FUZZ_DEPS}/lib/libfreetype.a" CACHE FILEPATH "" FORCE)

add_library(stb STATIC "${CMAKE_SOURCE_DIR}/fuzz/StbImplementation.c")
target_compile_options(stb PRIVATE -w)
