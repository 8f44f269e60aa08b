# The layers of src/, from the bottom floor up, and the check that keeps them:
# a file may include files of its own folder and of folders on lower floors,
# never of a higher floor, nor of a peer on its own floor (peers know nothing
# of each other). A folder with floors of its own inside (fast_engine) keeps
# the same rule between its subfolders; the files at its top form its top
# floor. With every include between folders pointing down, a loop can only
# form inside one folder: the check also refuses a loop of includes between
# files there, a file's .h and .cpp counting as one.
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

# The fast engine, bottom floor first; "." is the folder's own top.
set(kInnerFloors_fast_engine
  "board"                 # padded board, line masks, piece movement, keys, the move word
  "position"              # the fast position, attacks, the kept evaluation terms, make/unmake
  "moves"                 # legal moves, single-move legality, check tests
  "evaluation"            # the evaluation and what scores a move without playing it
  "search"                # the searcher, its table, ordering and refinements
  ".")                    # fast_search.h: what the rest of the library calls

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src folder> -P check_layers.cmake")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(include_dir "${SOURCE_DIR}/../include" ABSOLUTE)

# number_floors(PREFIX FLOOR...): PREFIX<folder> is the floor of each folder.
macro(number_floors prefix)
  set(floor 0)
  foreach(folders IN ITEMS ${ARGN})
    string(REPLACE " " ";" folders "${folders}")
    foreach(folder IN LISTS folders)
      set(${prefix}${folder} ${floor})
    endforeach()
    math(EXPR floor "${floor} + 1")
  endforeach()
endmacro()
number_floors(floor_of_ ${kFloors})
number_floors(inner_floor_of_fast_engine/ ${kInnerFloors_fast_engine})

# place_of(PATH OUTER INNER): the top folder of a path under src/ and, for a
# folder with floors inside, the subfolder ("." for a file at its top).
function(place_of path outer_var inner_var)
  string(REGEX MATCH "^[^/]+" outer "${path}")
  set(inner "")
  if(DEFINED kInnerFloors_${outer})
    if(path MATCHES "^[^/]+/([^/]+)/")
      set(inner "${CMAKE_MATCH_1}")
    else()
      set(inner ".")
    endif()
  endif()
  set(${outer_var} "${outer}" PARENT_SCOPE)
  set(${inner_var} "${inner}" PARENT_SCOPE)
endfunction()

# compare_floors(FAULT A B FLOOR_PREFIX): the fault of a file in A including
# one in B on the floors numbered under FLOOR_PREFIX, or "" when allowed.
function(compare_floors fault_var from to prefix)
  set(fault "")
  if(NOT DEFINED ${prefix}${to})
    set(fault "folder ${to} has no floor in the layer order")
  elseif(${prefix}${to} GREATER ${prefix}${from})
    set(fault "${to} is on a higher floor than ${from}")
  elseif(${prefix}${to} EQUAL ${prefix}${from} AND NOT to STREQUAL from)
    set(fault "${to} and ${from} are peers")
  endif()
  set(${fault_var} "${fault}" PARENT_SCOPE)
endfunction()

set(faults "")
set(modules "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  if(NOT source MATCHES "^([^/]+)/")
    continue()  # nothing but build files lives at the top of src/
  endif()
  place_of("${source}" folder inner)
  get_filename_component(source_dir "${source}" DIRECTORY)
  string(REGEX REPLACE "\\.[^./]+$" "" module "${source}")
  list(APPEND modules "${module}")
  if(NOT DEFINED floor_of_${folder})
    list(APPEND faults "${source}: folder ${folder} has no floor in the layer order")
    continue()
  endif()
  if(NOT inner STREQUAL "" AND NOT DEFINED inner_floor_of_${folder}/${inner})
    list(APPEND faults "${source}: folder ${folder}/${inner} has no floor inside ${folder}")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(included MATCHES "^[^/]+/")
      set(included_path "${included}")
    elseif(EXISTS "${include_dir}/${included}")
      continue()  # the public header: the bottom floor
    else()
      set(included_path "${source_dir}/${included}")
    endif()
    place_of("${included_path}" target target_inner)
    if(NOT target STREQUAL folder)
      compare_floors(fault "${folder}" "${target}" floor_of_)
    elseif(NOT inner STREQUAL "")
      compare_floors(fault "${folder}/${inner}" "${folder}/${target_inner}" inner_floor_of_)
    else()
      set(fault "")
    endif()
    if(fault)
      list(APPEND faults "${source} includes ${included}: ${fault}")
    endif()
    string(REGEX REPLACE "\\.[^./]+$" "" included_module "${included_path}")
    if(NOT included_module STREQUAL module)
      list(APPEND uses_${module} "${included_module}")
    endif()
  endforeach()
endforeach()

# Loops: a module that uses no module still in the running cannot be on a
# loop and leaves it, round after round; then, the same way, a module that
# no module still in the running uses. What stays lies on a loop.
list(REMOVE_DUPLICATES modules)
foreach(module IN LISTS modules)
  foreach(used IN LISTS uses_${module})
    list(APPEND used_by_${used} "${module}")
  endforeach()
endforeach()
# keep_on_loops(EDGE_PREFIX): drops from `in_the_running` every module
# that reaches none of them through EDGE_PREFIX<module>.
macro(keep_on_loops edge_prefix)
  set(dropped_any TRUE)
  while(dropped_any)
    set(dropped_any FALSE)
    set(still "")
    foreach(module IN LISTS in_the_running)
      set(reaches FALSE)
      foreach(next IN LISTS ${edge_prefix}${module})
        if(next IN_LIST in_the_running)
          set(reaches TRUE)
          break()
        endif()
      endforeach()
      if(reaches)
        list(APPEND still "${module}")
      else()
        set(dropped_any TRUE)
      endif()
    endforeach()
    set(in_the_running ${still})
  endwhile()
endmacro()
set(in_the_running ${modules})
keep_on_loops(uses_)
keep_on_loops(used_by_)
foreach(module IN LISTS in_the_running)
  set(on_loop "")
  foreach(used IN LISTS uses_${module})
    if(used IN_LIST in_the_running)
      list(APPEND on_loop "${used}")
    endif()
  endforeach()
  list(JOIN on_loop ", " on_loop)
  list(APPEND faults "${module} is on a loop of includes: it uses ${on_loop}")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layer order:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep to the layer order")
