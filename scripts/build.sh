#!/usr/bin/env bash
# Configures and builds into build/: the targets named, or everything but the benchmarks (the
# program, the library tool, the sample library and the tests; the benchmarks are configured, and
# so read by clang-tidy, but built only when named, as bench/run_benchmarks.sh does).
# Usage: build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
# QUILLMERE_STRICT=ON (what the test command sets): warnings are errors, and the link-time
# optimisation's one-definition checks run.
# QUILLMERE_UNITY=ON (also the test command's, whose other builds do the same): each target
# compiles its files in groups, so Qt's headers are parsed once per group rather than once per
# file (half the compile time; clang-tidy reads the same groups). A file that leans on a header
# only another file of its group includes then still compiles; a build without it, as a first
# scripts/run.sh makes, compiles every file on its own.
# The tests and benchmarks are options (off in a plain build, which makes the program alone).
# The compile commands are for clang-tidy (scripts/tidy.sh).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_TESTS=ON -DQUILLMERE_BENCH=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    ${QUILLMERE_STRICT:+-DQUILLMERE_STRICT=$QUILLMERE_STRICT} \
    ${QUILLMERE_UNITY:+-DCMAKE_UNITY_BUILD=$QUILLMERE_UNITY} >/dev/null
if [ $# -gt 0 ]; then
    cmake --build build -j"$(nproc)" --target "$@"
else
    cmake --build build -j"$(nproc)"
fi
