#!/usr/bin/env bash
# Builds KySdk in release mode in build/bench and runs the benchmarks: request overhead,
# collection paging, event delivery and heap per data source, each against the plain
# use of cpprestsdk on the same fake Lumenhaven system in the same run. Prints one
# Markdown table (figure, library, raw client, ratio, target); the full Google Benchmark
# output goes to build/bench/benchmarks.log.
#   scripts/run-benchmarks.sh [--repetitions=N] [other options of KySdkBenchmarks]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKYSDK_SANITIZE= -DKYSDK_BUILD_TESTS=ON \
  -DKYSDK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target KySdkBenchmarks >/dev/null
cd "$dir"
echo "Running the benchmarks (a few minutes; details in $dir/benchmarks.log) ..." >&2
./Benchmarks/KySdkBenchmarks --table-file="$dir/benchmarks.md" "$@" >"$dir/benchmarks.log" 2>&1
cat "$dir/benchmarks.md"
