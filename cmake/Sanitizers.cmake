# asan preset: AddressSanitizer and UndefinedBehaviorSanitizer (signed overflow included), every
# finding fatal so a test that trips one fails.
if(HW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,signed-integer-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# tsan preset: ThreadSanitizer, for the game's start on its own thread beside the window's and
# the outside services' threads; optimised a little, or a windowed run takes minutes.
if(HW_TSAN)
  if(HW_SANITIZE)
    message(FATAL_ERROR "HW_TSAN and HW_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -O1 -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# fuzz preset (clang): the same sanitizers, and coverage for libFuzzer in every library; the
# fuzz targets link the fuzzer itself (fuzz/CMakeLists.txt).
if(HW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HW_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
