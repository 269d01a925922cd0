#!/usr/bin/env bash
# Builds KySdk and runs the whole test suite three times, every test in each build:
#   1. a normal build,
#   2. AddressSanitizer + UndefinedBehaviorSanitizer,
#   3. ThreadSanitizer,
# then every fuzz target for a short time (scripts/run-fuzzers.sh, about 20 s each), so
# the targets keep building and a regression on their seeds shows.
# Installs the Debian packages it needs first (as root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
ctest_jobs=$(( jobs > 8 ? 8 : jobs ))

build() {  # name, sanitizers, build type
  local dir="$root/build/$1"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$3" -DKYSDK_SANITIZE="$2" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/Tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$root/Tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"

echo "== normal build =="
build normal "" RelWithDebInfo
ctest --test-dir "$root/build/normal" --output-on-failure -j "$ctest_jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
build asan "address,undefined" Debug
ctest --test-dir "$root/build/asan" --output-on-failure -j "$ctest_jobs"

echo "== ThreadSanitizer =="
build tsan "thread" Debug
ctest --test-dir "$root/build/tsan" --output-on-failure -j "$ctest_jobs"

echo "== fuzz targets (20 s each) =="
"$root/scripts/run-fuzzers.sh" 20
