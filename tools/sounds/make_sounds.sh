#!/usr/bin/env bash
# Makes the game's sound effects and music loop with sox and writes them to assets/Sound/.
# The music and the longer effects are written as Ogg Vorbis (sox's vorbis format, Debian's
# libsox-fmt-all): about a tenth of their size as PCM WAV, which the phone's browser downloads.
# The shortest effect stays WAV, where Vorbis's headers would outweigh the sound.
# The files are committed, so a build never needs sox; run this again after a change.
#   click    a short soft tap for buttons
#   cost     a falling two-note "spend"
#   up       a rising three-note arpeggio (upgrades)
#   coinGet  a bright two-note coin pickup
#   bgm      a calm 16-second loop of four pad chords
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/Sound
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 44100 -c 1 -b 16)

sox -n "${fmt[@]}" "$out/click.wav" synth 0.05 sine 1500 sine 2250 fade q 0.002 0.05 0.04 \
    vol 0.5

sox -n "${fmt[@]}" "$tmp/c1.wav" synth 0.09 triangle 880 fade q 0.004 0.09 0.04 vol 0.55
sox -n "${fmt[@]}" "$tmp/c2.wav" synth 0.16 triangle 587 fade q 0.004 0.16 0.12 vol 0.55
sox "$tmp/c1.wav" "$tmp/c2.wav" -C 4 "$out/cost.ogg"

for pair in 523.25:1046.5 659.25:1318.5 783.99:1567.98; do
    n=${pair%%:*}
    sox -n "${fmt[@]}" "$tmp/up_$n.wav" synth 0.08 sine "$n" sine "${pair##*:}" \
        fade q 0.003 0.08 0.03 vol 0.45
done
sox -n "${fmt[@]}" "$tmp/up_top.wav" synth 0.25 sine 1046.5 fade q 0.003 0.25 0.2 vol 0.45
sox "$tmp"/up_523.25.wav "$tmp"/up_659.25.wav "$tmp"/up_783.99.wav "$tmp/up_top.wav" -C 4 "$out/up.ogg"

sox -n "${fmt[@]}" "$tmp/g1.wav" synth 0.07 square 987.77 fade q 0.002 0.07 0.01 vol 0.22
sox -n "${fmt[@]}" "$tmp/g2.wav" synth 0.3 square 1318.5 fade q 0.002 0.3 0.26 vol 0.22
sox "$tmp/g1.wav" "$tmp/g2.wav" -C 4 "$out/coinGet.ogg"

# Music: C - Am - F - G, four seconds each, soft sine pads with a slow swell.
chord() {  # name, three chord tones, the bass an octave below the root
    sox -n -r 22050 -c 1 -b 16 "$tmp/$1.wav" synth 4 sine "$2" sine "$3" sine "$4" sine "$5" \
        tremolo 0.5 20 fade q 0.6 4 0.6 vol 0.28
}
chord c 261.63 329.63 392.00 130.81
chord am 220.00 261.63 329.63 110.00
chord f 174.61 220.00 261.63 87.31
chord g 196.00 246.94 293.66 98.00
sox "$tmp/c.wav" "$tmp/am.wav" "$tmp/f.wav" "$tmp/g.wav" -r 44100 -C 4 "$out/bgm.ogg"

rm -f "$out"/bgm.wav "$out"/cost.wav "$out"/up.wav "$out"/coinGet.wav  # the earlier WAV forms
ls -l "$out"
