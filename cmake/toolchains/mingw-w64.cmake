# What the MinGW-w64 toolchain files share; each sets SHOUGI_AI_MINGW_TRIPLE
# and CMAKE_SYSTEM_PROCESSOR first. Debian's posix thread model: the win32
# model's libstdc++ lacks std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)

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
# scripts/test-windows sets up the Wine prefix this relies on. Wine's 64-bit
# loader starts 64-bit programs itself and hands 32-bit ones to the 32-bit
# loader.
find_program(SHOUGI_AI_WINE_LOADER NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT SHOUGI_AI_WINE_LOADER)
  find_program(SHOUGI_AI_WINE_LOADER wine)
endif()
if(SHOUGI_AI_WINE_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SHOUGI_AI_WINE_LOADER})
endif()
