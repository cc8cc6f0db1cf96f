#!/usr/bin/env bash
# Builds FreeType from Debian's source package with the fuzz preset's compiler and flags
# (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer's coverage), so that
# fuzz_font sees inside the font decoder, and installs it into a cache folder that later
# builds reuse. The folder's name carries the compiler's and the package's versions.
#
#   fuzz/build-deps.sh          prints the installed prefix on its last line
#
# Needs: clang, cmake, ninja, dpkg-dev and a deb-src line for Debian's main archive
# (./dev setup).
set -euo pipefail

cache_root="${HW_FUZZ_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/harborworks/fuzz-deps}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../tools/sh/lookups.sh
source "$here/../tools/sh/lookups.sh"
clang_out="$(clang --version)"
clang_v="$(first_line "$clang_out" | sed 's/.*version \([0-9][0-9.]*\).*/\1/')"
ft_v="$(src_version freetype)"
if [ -z "$ft_v" ]; then
  echo "fuzz deps: Debian's source packages are not listed (run ./dev setup)" >&2
  exit 1
fi
key="clang${clang_v}-ft${ft_v}-r1"
key="${key//[^A-Za-z0-9._-]/_}"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "fuzz deps: fetching the source of freetype $ft_v" >&2
apt-get source -qq --download-only freetype >&2
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >&2; done
src=""
for dir in freetype-*/; do src="$work/${dir%/}"; done
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=all -g"
CC=clang CXX=clang++ cmake -S "$src" -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
cmake --build build -j "$jobs" >&2
cmake --install build >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
