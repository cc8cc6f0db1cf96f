# Writes DIR/harborworks-files.json after a link: the byte size and SHA-256 of each file the
# page downloads, so its loading bar knows the whole before the first byte arrives.
#   cmake -DDIR=<page folder> -P WriteFileList.cmake
set(entries "")
foreach(name harborworks.js harborworks.wasm harborworks.data)
  file(SIZE "${DIR}/${name}" size)
  file(SHA256 "${DIR}/${name}" hash)
  list(APPEND entries "\"${name}\": {\"size\": ${size}, \"sha256\": \"${hash}\"}")
endforeach()
list(JOIN entries ",\n  " body)
file(WRITE "${DIR}/harborworks-files.json.tmp" "{\n  ${body}\n}\n")
file(RENAME "${DIR}/harborworks-files.json.tmp" "${DIR}/harborworks-files.json")
