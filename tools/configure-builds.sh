# Sourced by the set-up scripts and tools/check-reproducible.sh: how the
# project's build folders are configured, said once, so that a build option
# changed here reaches both the set-up scripts' builds and the second build
# that check-reproducible.sh holds them to. Each configures into DIR, from
# the source tree of the current folder and with its toolchain file.
#
#   configure_linux DIR [CMAKE_OPTION...]
#       the Linux program, its window included, and calc-replay
#   configure_cross SOURCE DIR [CMAKE_OPTION...]
#       the CMake project at SOURCE (a library, say), for 64-bit Windows
#   configure_windows DIR DEPS [CMAKE_OPTION...]
#       the Windows programs, on the libraries built for the target in DEPS
# A CMAKE_OPTION given again after these wins over the one here.

configure_linux() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_WINDOW=ON "$@"
}

configure_cross() {
  local source=$1 dir=$2
  shift 2
  cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@"
}

configure_windows() {
  local dir=$1 deps=$2
  shift 2
  configure_cross . "$dir" -DORVANE_WINDOWS_DEPS="$deps" "$@"
}
