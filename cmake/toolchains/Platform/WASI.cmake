# What CMake needs to know of the WASI "system" (cmake/toolchains/wasm32-wasi.cmake):
# a program is a .wasm module, and there are no shared libraries to load.
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
