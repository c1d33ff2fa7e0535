#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine (as root):
#   ./build.sh test   install what is missing, build everything, run every test
#   ./build.sh run    install what is missing, build the game, start it
#   ./build.sh bench  build optimised benchmarks (run them from build/bench/bench)
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
# nproc follows the CPU affinity mask (taskset), so a pinned run uses only its cores.
JOBS=$(nproc)

BUILD_PKGS=(g++ cmake make pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libegl-dev
            libopenal-dev libopenal1 libfreetype-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
            libvorbis-dev)
TEST_PKGS=(xvfb xauth xdotool sox vorbis-tools mesa-utils clang clang-format libclang-rt-14-dev fonts-dejavu-core
           fonts-dejavu-extra ngircd python3 x11-utils lld)

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

headless_env() {
    export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ALSOFT_DRIVERS=null
    # Mesa's shader-cache thread writes a cold cache while a test program ends, racing the leak
    # checker that stops every thread at exit; the tests gain nothing from the cache.
    export MESA_SHADER_CACHE_DISABLE=true
    export LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0"
    # The leak checker's guess at glibc's dynamic TLS layout reads an allocator header as a block's
    # bounds when a block happens to start 16 bytes into a page, and its tracer then faults at exit.
    # Blocks from today's glibc are never scanned anyway (their size is unknown to it).
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# Phase timings, printed when the run ends (also when it fails).
PHASES=()
phase_start() { PHASE_NAME=$1; PHASE_T0=$(date +%s); }
phase_end() { PHASES+=("$(printf '%-10s %4d s' "$PHASE_NAME" $(($(date +%s) - PHASE_T0)))"); PHASE_NAME=; }
# Also removes the example check's scratch prefix.
report_phases() {
    local status=$? p
    [[ -n "${SCRATCH:-}" ]] && rm -rf "$SCRATCH"
    [[ -n "${PHASE_NAME:-}" ]] && phase_end
    echo "== time per phase"
    for p in "${PHASES[@]}"; do echo "   $p"; done
    return $status
}

cmd_test() {
    trap report_phases EXIT
    phase_start install
    ensure_packages "${BUILD_PKGS[@]}" "${TEST_PKGS[@]}"
    phase_end
    # One clang tree with AddressSanitizer and UndefinedBehaviorSanitizer builds the tests, the
    # game and the libFuzzer targets (whose short runs are tests).
    phase_start configure
    cmake -S . -B build/test -DAMB_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo
    phase_end
    phase_start build
    cmake --build build/test -j "$JOBS"
    phase_end
    phase_start tests
    headless_env
    # -noreset: the X server starts over whenever its last client leaves, and a test program still
    # connecting at that moment is cut off (SIGPIPE, or a video system that never reaches X).
    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
        ctest --test-dir build/test --output-on-failure -j "$JOBS"
    phase_end
    phase_start example
    example_check
    phase_end
}

# Ambrel as a user gets it: a plain optimised build of the library installed into a scratch
# prefix and checked to export its interface and nothing more, the example built against that
# prefix with find_package and with pkg-config, and each build's test run under a display of its
# own.
example_check() {
    local prefix way log=build/lib.log
    prefix=$(mktemp -d)
    SCRATCH=$prefix
    mkdir -p build
    cmake -S . -B build/lib -DCMAKE_BUILD_TYPE=Release -DAMB_TESTS=OFF -DAMB_BENCH=OFF > "$log" 2>&1 &&
        cmake --build build/lib -j "$JOBS" --target ambrel >> "$log" 2>&1 &&
        cmake --install build/lib --prefix "$prefix" >> "$log" 2>&1 || { tail -n 80 "$log"; exit 1; }
    # The library exports its interface only (the sanitized tree's test_install_exports checks
    # the same on its own build).
    cmake -DPREFIX="$prefix" -DSOURCE_DIR="$ROOT" -P tests/install/checkExports.cmake
    headless_env
    # Fresh builds: a cached path into an earlier scratch prefix would hide a broken install.
    rm -rf build/examples
    for way in find_package pkg-config; do
        cmake -S examples -B "build/examples/$way" -DAMBREL_WITH="$way" -DCMAKE_PREFIX_PATH="$prefix" > "$log" 2>&1 &&
            cmake --build "build/examples/$way" -j "$JOBS" >> "$log" 2>&1 || { cat "$log"; exit 1; }
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir "build/examples/$way" --output-on-failure
    done
}

cmd_run() {
    ensure_packages "${BUILD_PKGS[@]}"
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DAMB_TESTS=OFF -DAMB_BENCH=OFF
    cmake --build build/release -j "$JOBS" --target halvane
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "No display: Halvane needs a window. On a machine without a screen, run it under Xvfb:"
        echo "  apt-get install xvfb && xvfb-run -a -s '-screen 0 1920x1080x24' ./build/release/halvane"
        exit 1
    fi
    exec ./build/release/halvane
}

cmd_bench() {
    ensure_packages "${BUILD_PKGS[@]}"
    cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DAMB_TESTS=OFF
    cmake --build build/bench -j "$JOBS"
}

case "${1:-}" in
    test) cmd_test ;;
    run) cmd_run ;;
    bench) cmd_bench ;;
    *) echo "usage: $0 test|run|bench"; exit 2 ;;
esac
