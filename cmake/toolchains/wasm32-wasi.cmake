# Builds the library as one WebAssembly module, shougi_ai.wasm, with
# Debian's clang 14 for the wasm32-wasi target (packages clang-14, lld-14,
# wasi-libc, libc++-14-dev-wasm32, libclang-rt-14-dev-wasm32) and Binaryen's
# wasm-opt (package binaryen); scripts/build-js installs them and builds it:
#   cmake -S . -B build-wasm -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-wasi.cmake
# clang writes a bare module with no JavaScript glue around it: the
# package in js/ is its only host. The module links no C library at all
# (cmake/WebAssembly.cmake says why), so it imports nothing.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake 3.25 has no platform file for WASI: ours is in Platform/ here.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# A test program could not run here: CMake checks the compilers by
# building a static library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# bulk-memory turns memset and memcpy into single instructions (memory.fill
# clears the search's 512 KiB table), so no C library has to provide them.
# Every engine that runs the package (Node 18, current browsers) has it.
set(CMAKE_C_FLAGS_INIT "-mbulk-memory")
set(CMAKE_CXX_FLAGS_INIT "-mbulk-memory -fno-exceptions")
