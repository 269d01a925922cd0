#!/usr/bin/env bash
# Builds the fuzz targets (clang 14, libFuzzer, AddressSanitizer and UndefinedBehavior-
# Sanitizer) in build/fuzz and runs each for a bounded time, starting from the seeds in
# Fuzz/corpus/<target>/ (kept in the repository) and a working corpus of its own.
#   scripts/run-fuzzers.sh [SECONDS_PER_TARGET] [TARGET...]     default 20 s, every target
# Prints one line per target: executions, coverage and whether it found anything. A
# finding leaves its input in build/fuzz/findings/ and makes the script fail.
# Installs the Debian packages it needs first (as root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
"$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev

build="$root/build/fuzz"
CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYSDK_FUZZ=ON \
  -DKYSDK_BUILD_TESTS=OFF -DKYSDK_BUILD_FAKE=OFF -DKYSDK_BUILD_EXAMPLE=OFF -DKYSDK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target KySdkFuzzers >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/Fuzz/Fuzz*; do [ -x "$program" ] && targets+=("$(basename "$program")"); done
fi
mkdir -p "$build/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$root/Tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for target in "${targets[@]}"; do
  seeds="$root/Fuzz/corpus/$target"
  work="$build/corpus/$target"
  mkdir -p "$seeds" "$work"
  log="$build/$target.log"
  if "$build/Fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
       -artifact_prefix="$build/findings/$target-" "$work" "$seeds" >"$log" 2>&1; then
    status=ok
  else
    status="FINDING (see $log)"
    failed=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  echo "fuzz $target: ${runs:-0} executions, coverage ${coverage:-0} edges, $status"
done
exit $failed
