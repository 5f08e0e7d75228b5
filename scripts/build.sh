#!/usr/bin/env bash
# Configures and builds the program into build/ (or $DORMO_BUILD_DIR). Used by run and test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DORMO_BUILD_DIR:-$root/build}"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # Precompiled headers need these for ccache to hit.
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    # Paths under the checkout are hashed relative to it, so several build folders share the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${DORMO_BUILD_TYPE:-RelWithDebInfo}" \
      -DDORMO_WERROR=ON "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "${DORMO_JOBS:-$(nproc)}"
