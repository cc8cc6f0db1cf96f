#!/bin/sh
# Copies the window gallery's shots (made by the gallery tests: ctest --preset debug -R gallery)
# into docs/gallery/, the pictures the README links to.
#   tools/ui/update_gallery.sh [build/debug]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/debug}
shots="$build/tests/app/gallery/shots"
[ -d "$shots" ] || { echo "no shots in $shots: run ctest --preset debug -R gallery first" >&2; exit 1; }
mkdir -p "$root/docs/gallery"
cp "$shots"/*.png "$root/docs/gallery/"
echo "$(ls "$shots"/*.png | wc -l) shots copied to docs/gallery/"
