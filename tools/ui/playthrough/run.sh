#!/bin/sh
# Plays a new player's first session through the windows in the real game window (under Xvfb)
# and saves a shot at every step into docs/gallery/play/: the new product, collecting, hiring
# and levelling a CEO, a mission claimed, the shop, the spin wheel, the flying reward, the
# settings, the offline window, and (on a save where the first world is complete, played
# headless by the golden session's script) the portal and the next world.
#   tools/ui/playthrough/run.sh [build/release]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build/release}
game="$build/app/harborworks"
here="$root/tools/ui/playthrough"
out="$root/docs/gallery/play"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
shot() { xvfb-run -a -s "-screen 0 1280x2048x24" "$game" --size 540x960 --hidden "$@"; }

sed "s|OUT/|$out/|g" "$here/first_session.txt" > "$work/first.txt"
shot --script "$work/first.txt" --prefs "$work/first.sqlite3"

# The whole first world, headless (the golden session's script up to the portal, its dumps left
# out), then the portal and the next world in the window.
sed -n '6,555p' "$root/tests/app/golden/golden_session.txt" | grep -v '^dump' > "$work/world.txt"
"$game" headless --script "$work/world.txt" --prefs "$work/world.sqlite3" --clock 1800000000 \
    --seed 11 --fps 20 > /dev/null
sed "s|OUT/|$out/|g" "$here/next_world.txt" > "$work/next.txt"
shot --script "$work/next.txt" --prefs "$work/world.sqlite3"
echo "shots in $out"
