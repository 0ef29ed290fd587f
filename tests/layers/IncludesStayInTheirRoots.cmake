# The include roots cannot stop an include that climbs out of them ("../backends/...", or
# "engine/../backends/..." through the root's own link), so no include in the game's code
# may name "..".
#   cmake -DSOURCE_DIR=<top of the tree> -P IncludesStayInTheirRoots.cmake
set(folders app ads backends engine rules screens houseads state)
set(climbing "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*\\.\\.")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND climbing "  ${shown}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(climbing)
  message(FATAL_ERROR "includes that climb out of their include roots:\n${climbing}")
endif()
message(STATUS "no include climbs out of its include roots")
