# Fails unless the shared library exports exactly the five entry points
# (defined, global, unmangled) and nothing else of its own.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  list(APPEND exported ${name})
endforeach()
list(SORT exported)
set(expected calc_can_drop check_king_safety check_win_status get_best_move get_legal_moves)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported symbols: ${exported}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${exported}")
