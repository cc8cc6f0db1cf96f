# The browser build (emscripten, WebGL 2): where its libraries come from.
#
# SDL2, Bullet and FreeType are built from Debian's source packages by web/build-deps.sh into
# a cache folder outside the repository (HW_WEB_DEPS; found or built at configure time). Header-only libraries (nlohmann-json, stb) are the
# system's own headers, reached through a folder of links so that the rest of /usr/include
# (glibc's headers) never mixes with emscripten's.

include("${CMAKE_CURRENT_LIST_DIR}/CachedDeps.cmake")
hw_cached_deps(HW_WEB_DEPS web/build-deps.sh "the browser build's SDL2, Bullet and FreeType")
list(APPEND CMAKE_FIND_ROOT_PATH "${HW_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${HW_WEB_DEPS}")

# What emscripten's C++ library lacks (web/compat/: <coroutine>, floating-point <charconv>).
# A coroutine resumes the next one by a WebAssembly tail call (clang 14 requires the feature
# for that), and only coroutines may use them: -fno-optimize-sibling-calls keeps every
# ordinary call a call. clang 14 miscompiles an ordinary call in tail position that passes a
# struct by value (a Vector3): the copy it points to lies in the caller's frame, which the
# tail call has already given back, so the callee reads what its own locals wrote there
# (every world-space canvas was projected to a single point).
add_compile_options(-mtail-call -fno-optimize-sibling-calls)
add_link_options(-mtail-call)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# Exceptions are part of the engine's contract (a refused save write throws PrefsError).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(HW_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${HW_HOST_HEADERS}")
foreach(header IN ITEMS nlohmann stb)
  if(NOT EXISTS "/usr/include/${header}")
    message(FATAL_ERROR "web: /usr/include/${header} is missing (run ./dev setup)")
  endif()
  file(CREATE_LINK "/usr/include/${header}" "${HW_HOST_HEADERS}/${header}" SYMBOLIC)
endforeach()

# find_package(nlohmann_json) finds this stand-in before searching anywhere else.
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake"
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
     "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)\n"
     "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
     "    INTERFACE_INCLUDE_DIRECTORIES \"${HW_HOST_HEADERS}\")\n"
     "endif()\n")

add_library(SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2 PROPERTIES
  IMPORTED_LOCATION "${HW_WEB_DEPS}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${HW_WEB_DEPS}/include")

# WebGL 2 comes with emscripten's GL library: nothing to link by name.
add_library(GLESv2 INTERFACE IMPORTED GLOBAL)

# stb's implementations, compiled once from the system's headers.
add_library(stb STATIC "${CMAKE_SOURCE_DIR}/web/StbImplementation.c")
target_include_directories(stb SYSTEM PUBLIC "${HW_HOST_HEADERS}")
target_compile_options(stb PRIVATE -w)

# pkg-config (Bullet) reads only the web libraries' own .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${HW_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
