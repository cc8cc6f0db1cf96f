# Writes DIR/harborworks-files.json after a link: the byte size and SHA-256 of each file the
# page downloads, so its loading bar knows the whole before the first byte arrives; and the
# service worker DIR/sw.js from SW (sw.js.in), named by the hash of that list (a new build
# is a new version, installed whole).
#   cmake -DDIR=<page folder> -DSW=<sw.js.in> -P WriteFileList.cmake
set(entries "")
foreach(name harborworks.js harborworks.wasm harborworks.data)
  file(SIZE "${DIR}/${name}" size)
  file(SHA256 "${DIR}/${name}" hash)
  list(APPEND entries "\"${name}\": {\"size\": ${size}, \"sha256\": \"${hash}\"}")
endforeach()
list(JOIN entries ",\n  " body)
file(WRITE "${DIR}/harborworks-files.json.tmp" "{\n  ${body}\n}\n")
file(RENAME "${DIR}/harborworks-files.json.tmp" "${DIR}/harborworks-files.json")

file(SHA256 "${DIR}/harborworks-files.json" version)
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SW}" worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
file(WRITE "${DIR}/sw.js" "${worker}")
