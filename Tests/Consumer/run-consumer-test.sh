#!/usr/bin/env bash
# Installs the built library into a fresh prefix, checks what the prefix holds, builds
# the consumer program against it both ways (CMake package and pkg-config) and runs each
# against the standalone fake Lumenhaven system.
#   run-consumer-test.sh BUILD_DIR FAKE_SERVER
set -euo pipefail
build=$1
server_program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$server" ] && { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
# The installed tree holds the library, its public headers, the CMake package and the
# pkg-config file, nothing else.
unexpected=$(cd "$prefix" && find . -type f -o -type l | grep -Ev \
  '^\./lib/libKySdk\.so(\.[0-9]+)*$|^\./include/KySdk/[A-Za-z]+\.h$|^\./lib/cmake/KySdk/KySdk[A-Za-z-]*\.cmake$|^\./lib/pkgconfig/kysdk\.pc$' || true)
if [ -n "$unexpected" ]; then
  echo "consumer test: unexpected files installed:" >&2
  echo "$unexpected" >&2
  exit 1
fi

# The CMake package.
cmake -S "$here" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
# pkg-config.
flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs kysdk)
# shellcheck disable=SC2086
g++ -std=c++17 -Wall -Wextra -Werror "$here/Consumer.cpp" -o "$work/consumer-pkg-config" $flags \
  -Wl,-rpath,"$prefix/lib"

# The fake system runs until its standard input closes.
mkfifo "$work/stdin"
"$server_program" <"$work/stdin" >"$work/stdout" &
server=$!
exec 3>"$work/stdin"
for _ in $(seq 100); do
  grep -q '^CAFILE ' "$work/stdout" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/stdout")
cafile=$(sed -n 's/^CAFILE //p' "$work/stdout")
[ -n "$port" ] && [ -n "$cafile" ] || { echo "consumer test: the fake system did not start" >&2; exit 1; }

for program in "$work/cmake-build/Consumer" "$work/consumer-pkg-config"; do
  SSL_CERT_FILE="$cafile" "$program" 127.0.0.1 "$port" admin admin
done
echo "consumer test: both builds logged in and listed data sources"
