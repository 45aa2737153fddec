#!/usr/bin/env bash
# Configures and builds into build/: the targets named, or everything (the program, the library
# tool, the sample library, the tests and the benchmarks).
# Usage: build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
# QUILLMERE_STRICT=ON (what the test command sets): warnings are errors, and the link-time
# optimisation's one-definition checks run.
# The tests and benchmarks are options (off in a plain build, which makes the program alone).
# The compile commands are for clang-tidy (scripts/tidy.sh).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_TESTS=ON -DQUILLMERE_BENCH=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    ${QUILLMERE_STRICT:+-DQUILLMERE_STRICT=$QUILLMERE_STRICT} >/dev/null
if [ $# -gt 0 ]; then
    cmake --build build -j"$(nproc)" --target "$@"
else
    cmake --build build -j"$(nproc)"
fi
