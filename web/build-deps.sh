#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, Bullet's core, FreeType) from Debian's
# source packages with emscripten, and installs them into a cache folder that later builds
# reuse. The folder's name carries the emscripten and package versions, so a toolchain or
# package update builds afresh; a fresh machine (empty cache) simply builds it here.
#
#   web/build-deps.sh          prints the installed prefix on its last line
#
# Needs: emscripten, dpkg-dev and a deb-src line for Debian's main archive (./dev setup).
set -euo pipefail

export NODE_PATH=/usr/share/nodejs
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache_root="${HW_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/harborworks/web-deps}"
jobs="$(nproc 2>/dev/null || echo 2)"

# shellcheck source=../tools/sh/lookups.sh
source "$here/../tools/sh/lookups.sh"
emcc_out="$(emcc --version)"
emver="$(first_line "$emcc_out" | sed 's/.* \([0-9][0-9.]*\) .*/\1/')"
sdl_v="$(src_version libsdl2)"
bullet_v="$(src_version bullet)"
ft_v="$(src_version freetype)"
if [ -z "$sdl_v" ] || [ -z "$bullet_v" ] || [ -z "$ft_v" ]; then
  echo "web deps: Debian's source packages are not listed (run ./dev setup)" >&2
  exit 1
fi
key="em${emver}-sdl${sdl_v}-bullet${bullet_v}-ft${ft_v}-r1"
key="${key//[^A-Za-z0-9._-]/_}"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
if [ "${HW_WEB_DEPS_LOOKUP_ONLY:-0}" = 1 ]; then  # the look-ups' test: report, build nothing
  echo "web deps: not built yet: $prefix" >&2
  exit 3
fi

work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "web deps: fetching sources of libsdl2 $sdl_v, bullet $bullet_v, freetype $ft_v" >&2
apt-get source -qq --download-only libsdl2 bullet freetype >&2
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >&2; done

cm() {  # configure, build and install one CMake project with emscripten
  local src="$1" build="$2"
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

start=$(date +%s)
# SDL's configure asks emscripten some 160 questions (minutes); the answers for this version
# of emscripten are kept in the repository.
sdl_seed=()
if [ -f "$here/sdl-checks-$emver.cmake" ]; then sdl_seed=(-C "$here/sdl-checks-$emver.cmake"); fi
only_dir() {  # only_dir GLOB: the first folder the source packages unpacked under that name
  local dirs=($1)
  printf '%s\n' "${dirs[0]}"
}
cm "$(only_dir 'libsdl2-*/')" build-sdl "${sdl_seed[@]}" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cm "$(only_dir 'bullet-*/')" build-bullet \
  -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DBUILD_EGL=OFF
cm "$(only_dir 'freetype-*/')" build-freetype \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "web deps: built in $(( $(date +%s) - start )) s into $prefix" >&2
touch "$prefix/.complete"
cd "$cache_root"
rm -rf "$work"
echo "$prefix"
