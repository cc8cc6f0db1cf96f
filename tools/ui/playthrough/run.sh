#!/bin/sh
# Plays a new player's first session through the windows in the real game window (under Xvfb)
# and saves a shot at every step into docs/gallery/play/: the new product, collecting, hiring
# and levelling a CEO, a mission claimed, the shop, the spin wheel, the flying reward and its
# window, the settings' switches, then (the game quit and started again an hour later on the
# same save) the offline window, and (on a save where the first world is complete, played
# headless by the golden session's script) the portal and the next world. The controls that
# the bubble's reward window does not show this time answer "(no effect)".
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
clock=1800000000

sed "s|OUT/|$out/|g" "$here/first_session.txt" > "$work/first.txt"
shot --script "$work/first.txt" --prefs "$work/first.sqlite3" --clock $clock
# The same save an hour later: the offline window greets the player.
sed "s|OUT/|$out/|g" "$here/restart.txt" > "$work/restart.txt"
shot --script "$work/restart.txt" --prefs "$work/first.sqlite3" --clock $((clock + 3600))

# The whole first world, headless (the golden session's script up to the portal, its dumps left
# out), then the portal and the next world in the window.
sed -n '6,/^world$/p' "$root/tests/app/golden/golden_session.txt" | grep -v '^dump\|^world$' \
    > "$work/world.txt"
"$game" headless --script "$work/world.txt" --prefs "$work/world.sqlite3" --clock $clock \
    --seed 11 --fps 20 > /dev/null
sed "s|OUT/|$out/|g" "$here/next_world.txt" > "$work/next.txt"
shot --script "$work/next.txt" --prefs "$work/world.sqlite3"
# A new player's first ten minutes (first_ten_minutes.txt, strict in the tests), shots into
# docs/gallery/first-session/.
first="$root/docs/gallery/first-session"
mkdir -p "$first"
sed "s|OUT/|$first/|g" "$here/first_ten_minutes.txt" > "$work/ten.txt"
shot --script "$work/ten.txt" --prefs "$work/ten.sqlite3" --clock $clock --seed 7
echo "shots in $out and $first"
