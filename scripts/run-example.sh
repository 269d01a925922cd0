#!/usr/bin/env bash
# Builds the example program and runs it.
#   scripts/run-example.sh                             against the bundled fake Lumenhaven system
#   scripts/run-example.sh HOST PORT USER PASSWORD     against a real system
#   scripts/run-example.sh HOST PORT --token TOKEN     (add --http first for plain HTTP)
# Installs the Debian packages it needs first (as root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/example"
"$root/scripts/install-deps.sh"

targets=(KySdkExample)
[ $# -eq 0 ] && targets+=(FakeLumenhavenServer)
# Release build without sanitizers, with the fake system and no tests.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKYSDK_SANITIZE= \
  -DKYSDK_BUILD_TESTS=OFF -DKYSDK_BUILD_FAKE=ON -DKYSDK_BUILD_EXAMPLE=ON -DKYSDK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
example="$build/Example/KySdkExample"

if [ $# -gt 0 ]; then
  exec "$example" "$@"
fi

# The fake system runs until its standard input closes: keep a pipe to it open.
work=$(mktemp -d)
mkfifo "$work/stdin"
"$build/FakeLumenhaven/FakeLumenhavenServer" <"$work/stdin" >"$work/stdout" &
server=$!
exec 3>"$work/stdin"
cleanup() {
  exec 3>&- || true
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 100); do
  grep -q '^CAFILE ' "$work/stdout" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/stdout")
cafile=$(sed -n 's/^CAFILE //p' "$work/stdout")
if [ -z "$port" ] || [ -z "$cafile" ]; then
  echo "run-example: the fake Lumenhaven system did not start" >&2
  exit 1
fi
echo "fake Lumenhaven system on 127.0.0.1:$port"
SSL_CERT_FILE="$cafile" "$example" 127.0.0.1 "$port" admin admin
