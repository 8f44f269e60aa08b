# Cross-compiles for 32-bit x86 Windows with Debian's MinGW-w64 (posix thread
# model: the win32 model's libstdc++ lacks std::thread and std::mutex).
#   cmake -S . -B build-windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(SHOUGI_AI_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${SHOUGI_AI_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SHOUGI_AI_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SHOUGI_AI_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${SHOUGI_AI_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${SHOUGI_AI_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run on Linux through Wine (tests/windows);
# the test script sets up the Wine prefix this relies on.
find_program(SHOUGI_AI_WINE wine)
if(SHOUGI_AI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SHOUGI_AI_WINE})
endif()
