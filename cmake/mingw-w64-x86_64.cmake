# Cross build for 64-bit Windows with Debian's mingw-w64.
#
# The posix-threads compiler by name: with both variants installed the plain
# name goes to the win32-threads one, whose GCC 12 has no std::mutex, and
# GoogleTest needs that.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANE_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ORVANE_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ORVANE_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${ORVANE_MINGW_TRIPLET}-objdump CACHE FILEPATH "")

# One .exe that needs nothing beside Windows' own DLLs: the C++ runtime,
# libgcc and winpthread go into it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release .exe ships without its symbol tables: more than half its size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Libraries built for this target (double-conversion, GoogleTest) are kept in
# a prefix of the build folder, named by ORVANE_WINDOWS_DEPS; the host's own
# libraries and headers are never looked at, its programs always.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_MINGW_TRIPLET})
if(ORVANE_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ORVANE_WINDOWS_DEPS}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANE_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run the .exe files under Wine, in a prefix of the build folder's own;
# tests that run Wine otherwise take the script and the prefix by these names.
get_filename_component(ORVANE_WINE_ENV "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-env.sh" ABSOLUTE)
set(ORVANE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVANE_WINE_ENV};run;${ORVANE_WINE_PREFIX}")
