# The layers of src/, from the bottom floor up, and the check that keeps them:
# a file may include files of its own folder and of folders on lower floors,
# never of a higher floor, nor of a peer on its own floor (peers know nothing
# of each other). With every include between folders pointing down, no loop
# between folders can form.
#
#   cmake -DSOURCE_DIR=<a src folder> -P check_layers.cmake
#
# A bare "name.h" is the public header when include/ next to SOURCE_DIR holds
# it, else a file of the including folder.
set(kFloors
  "include"               # the public header
  "position"              # piece codes, sides, geometry, move codes
  "rules"
  "eval"
  "search_common"         # scores, search context, root result
  "search fast_engine"    # the two searches: peers
  "move_choice"           # get_best_move: which search takes a position
  "exports game"
  "notation"
  "cli")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src folder> -P check_layers.cmake")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(include_dir "${SOURCE_DIR}/../include" ABSOLUTE)

set(floor 0)
foreach(folders IN LISTS kFloors)
  string(REPLACE " " ";" folders "${folders}")
  foreach(folder IN LISTS folders)
    set(floor_of_${folder} ${floor})
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  if(NOT source MATCHES "^([^/]+)/")
    continue()  # nothing but build files lives at the top of src/
  endif()
  set(folder "${CMAKE_MATCH_1}")
  if(NOT DEFINED floor_of_${folder})
    list(APPEND faults "${source}: folder ${folder} has no floor in the layer order")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(included MATCHES "^([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
    elseif(EXISTS "${include_dir}/${included}")
      set(target "include")
    else()
      set(target "${folder}")
    endif()
    if(target STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED floor_of_${target})
      list(APPEND faults "${source} includes ${included}: folder ${target} has no floor in the layer order")
    elseif(floor_of_${target} GREATER floor_of_${folder})
      list(APPEND faults "${source} includes ${included}: ${target} is on a higher floor than ${folder}")
    elseif(floor_of_${target} EQUAL floor_of_${folder})
      list(APPEND faults "${source} includes ${included}: ${target} and ${folder} are peers")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layer order:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep to the layer order")
