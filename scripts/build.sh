#!/usr/bin/env bash
# Configures and builds the program into build/ (or $DORMO_BUILD_DIR). Used by run and test.
#   DORMO_BUILD_TYPE   build type; default Release (-O2, no debug information: debug information
#                      made most of the size of the objects CI compiled and linked). Use Debug
#                      or RelWithDebInfo for a debugger.
#   DORMO_UNITY=OFF    compile every source on its own (default: one unit build per library)
#   DORMO_NO_CCACHE=1  do not use a compiler cache even where one is installed
#   CXX=g++ CC=gcc     compile a new build folder with GCC (default: clang where it is installed,
#                      see DORMO_PREFER_CLANG in CMakeLists.txt); a folder keeps its compiler
#   DORMO_CONFIGURE_ONLY=1  configure and stop
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DORMO_BUILD_DIR:-$root/build}"

args=()
# DORMO_UNITY is also a CMake option; given here it is passed on, and left out it keeps what the
# build folder was configured with.
if [ -n "${DORMO_UNITY:-}" ]; then
    args+=(-DDORMO_UNITY="$DORMO_UNITY")
fi
if [ -z "${DORMO_NO_CCACHE:-}" ] && command -v ccache >/dev/null 2>&1; then
    args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # Precompiled headers need these for ccache to hit.
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    # Paths under the checkout are hashed relative to it, so several build folders share the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
else
    args+=(-UCMAKE_CXX_COMPILER_LAUNCHER -UCMAKE_C_COMPILER_LAUNCHER)
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${DORMO_BUILD_TYPE:-Release}" \
      -DDORMO_WERROR=ON "${args[@]}" "$@" >/dev/null
[ -n "${DORMO_CONFIGURE_ONLY:-}" ] && exit 0
cmake --build "$build" --parallel "${DORMO_JOBS:-$(nproc)}"
