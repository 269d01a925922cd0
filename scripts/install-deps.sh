#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running KySdk need, and
# any further packages named as arguments (the fuzz script names clang's).
# Safe to run again: packages already present are left alone.
set -euo pipefail
packages=("$@"

  g++ cmake make pkg-config
  libcpprest-dev libwebsocketpp-dev libssl-dev zlib1g-dev
  libboost-dev libboost-log-dev libboost-filesystem-dev libboost-system-dev
  libboost-thread-dev libboost-date-time-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages (${missing[*]}); run this script as root" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
