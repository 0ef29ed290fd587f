# Writes the site's service worker from its template: the files it keeps (FILES, paths in
# the site folder SITE parted by "|"; "." stands for the site's own address) and a version
# that changes whenever any of their bytes do, or those of the files it keeps only once they
# are fetched (LATER, parted the same way).
cmake_minimum_required(VERSION 3.25)  # "@FILES@" below is text, not a variable
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" LATER "${LATER}")
set(digests "")
foreach(file IN LISTS LATER)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
set(names "")
foreach(file IN LISTS FILES)
  if(file STREQUAL ".")
    list(APPEND names "'./'")
    continue()
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN names ",\n  " joined)
file(READ "${TEMPLATE}" worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "[\n  ${joined},\n]" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
