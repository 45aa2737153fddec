#!/usr/bin/env bash
# The sanitizer checks: builds the unit and widget test programs and the fuzz targets with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer (and libFuzzer's coverage hooks) in
# build-sanitize/ with warnings as errors, runs the unit and widget tests there, every fuzz seed
# and past finding, and then each fuzz target for QUILLMERE_FUZZ_SECONDS (30 by default).
#   scripts/fuzz.sh            all of it (what CI runs)
#   scripts/fuzz.sh tests      the sanitizer build of the unit and widget tests only
#   scripts/fuzz.sh build      the build alone (the test command makes it beside the end-to-end
#                              tests, and runs the rest afterwards)
# The whole run takes about 5 minutes on two idle cores without a compiler cache.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
seconds=${QUILLMERE_FUZZ_SECONDS:-30}
build=${QUILLMERE_SANITIZE_BUILD:-build-sanitize}

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Optimised as sanitizer and fuzzing builds commonly are: -O1 with line tables only, enough for
# reports with file and line (about 16 % less compile time than -O2 with full debug information).
optimise="-O1 -gline-tables-only -DNDEBUG"
# A compiler cache where one is installed (a rebuild is then mostly cache hits); otherwise, as on a
# fresh machine, Qt's headers precompiled for the Qt-heavy libraries (about 40 % less CPU for them).
# Either way the files compile in groups (a unity build, as the test command's strict build).
speedup=(-DQUILLMERE_PRECOMPILED_HEADERS=ON)
command -v ccache >/dev/null && speedup=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
    -DQUILLMERE_PRECOMPILED_HEADERS=OFF)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${speedup[@]}" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimise" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise" \
    -DCMAKE_C_FLAGS="$flags -fsanitize=fuzzer-no-link" \
    -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" \
    -DQUILLMERE_TESTS=ON -DQUILLMERE_BENCH=OFF -DQUILLMERE_FUZZ=ON -DQUILLMERE_FUZZ_SECONDS="$seconds" >/dev/null
# Only what runs below: the unit and widget test programs and the fuzz targets.
cmake --build "$build" -j"$(nproc)" --target unit_test_programs
[ "$what" = build ] && exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# Unit and widget tests, then every seed and past finding of the fuzz targets.
ctest --output-on-failure --timeout 600 -j"$(nproc)" -LE 'e2e|fuzz-run'
[ "$what" = tests ] && exit 0
# As many fuzz targets at a time as there are cores, each for $seconds.
ctest --output-on-failure --timeout $((seconds * 4 + 120)) -j"$(nproc)" -L fuzz-run
