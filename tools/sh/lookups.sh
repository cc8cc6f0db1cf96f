# Look-ups shared by the scripts that build libraries from Debian's source packages
# (web/build-deps.sh, fuzz/build-deps.sh); sourced, not run.
#
# Each one reads its command's whole output before taking a line of it: under pipefail a
# reader that stops early (`| head -1`) can kill the writer (emcc is a Python program) with a
# broken pipe and fail the pipeline at random on a busy machine.

first_line() {  # first_line TEXT: the text's first line
  printf '%s\n' "${1%%$'\n'*}"
}

src_version() {  # the candidate source version of a Debian source package (first "Version:")
  local out line
  out="$(apt-cache showsrc "$1" 2>/dev/null || true)"
  while IFS= read -r line; do
    case "$line" in "Version: "*) printf '%s\n' "${line#Version: }"; return 0;; esac
  done <<<"$out"
}
