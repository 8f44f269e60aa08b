# The library as one WebAssembly module for the JavaScript package in js/:
# shougi_ai.wasm at the top of the build tree, from the shared library's own
# sources (cmake/toolchains/wasm32-wasi.cmake builds it). It exports the five
# entry points, its memory and __heap_base, where the memory that nothing of
# the module's uses begins: the package writes the board and the hand there,
# since the library allocates nothing. It imports nothing:
# - No C library is linked. wasi-libc came in through the fprintf of the
#   engine's debug-only invariant check and brought its stdio, whose exit
#   routine flushes the standard streams: the WASI imports fd_write, fd_seek
#   and fd_close, and a wrapper around every export that runs it. Without a
#   C library a call that survives into the module fails the link instead.
# - memset and memcpy are instructions (the toolchain's -mbulk-memory), and
#   libc++'s algorithms are instantiated from its headers rather than taken
#   from libc++.a (_LIBCPP_DISABLE_EXTERN_TEMPLATE).
# The search keeps its table and every ply's frame on the stack, about
# 750 KiB at depth 20, the deepest it goes: the stack has 2 MiB and lies
# below the tables (--stack-first), so that an overflow traps rather than
# overwriting them. wasm-opt then optimises the module again, strips it and
# drops the runs of zeros from its data (the memory starts zeroed).

find_program(SHOUGI_AI_WASM_OPT NAMES wasm-opt)
if(NOT SHOUGI_AI_WASM_OPT)
  message(FATAL_ERROR "wasm-opt not found (Debian: binaryen)")
endif()

get_target_property(shougi_ai_wasm_sources shougi_ai SOURCES)
get_target_property(shougi_ai_source_dir shougi_ai SOURCE_DIR)
list(TRANSFORM shougi_ai_wasm_sources PREPEND "${shougi_ai_source_dir}/" REGEX "^[^/]")

set(SHOUGI_AI_WASM_STACK_BYTES 2097152)
set(SHOUGI_AI_WASM_EXPORTS
  get_best_move get_legal_moves check_king_safety calc_can_drop check_win_status __heap_base)

add_executable(shougi_ai_wasm_linked ${shougi_ai_wasm_sources})
target_include_directories(shougi_ai_wasm_linked PRIVATE
  $<TARGET_PROPERTY:shougi_ai,INCLUDE_DIRECTORIES>)
target_compile_definitions(shougi_ai_wasm_linked PRIVATE _LIBCPP_DISABLE_EXTERN_TEMPLATE)
list(TRANSFORM SHOUGI_AI_WASM_EXPORTS PREPEND "-Wl,--export=" OUTPUT_VARIABLE shougi_ai_wasm_export_options)
target_link_options(shougi_ai_wasm_linked PRIVATE
  -nostdlib -Wl,--no-entry ${shougi_ai_wasm_export_options}
  -Wl,-z,stack-size=${SHOUGI_AI_WASM_STACK_BYTES} -Wl,--stack-first)
set_target_properties(shougi_ai_wasm_linked PROPERTIES OUTPUT_NAME shougi_ai-linked)

set(shougi_ai_wasm_file ${PROJECT_BINARY_DIR}/shougi_ai.wasm)
add_custom_command(OUTPUT ${shougi_ai_wasm_file}
  COMMAND ${SHOUGI_AI_WASM_OPT} -O3 --enable-bulk-memory --strip-debug --strip-producers
          --strip-target-features $<TARGET_FILE:shougi_ai_wasm_linked> -o ${shougi_ai_wasm_file}
  DEPENDS shougi_ai_wasm_linked
  COMMENT "Optimising and stripping shougi_ai.wasm")
add_custom_target(shougi_ai_wasm ALL DEPENDS ${shougi_ai_wasm_file})
