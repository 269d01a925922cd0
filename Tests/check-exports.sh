#!/usr/bin/env bash
# Fails unless the shared library's dynamic symbol table defines exactly the four entry points.
set -euo pipefail
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | grep -v '^$' | sort)
expected=$(printf '%s\n' IsSupportedSystem KySetLogLevel KySetLogPath KySystemLogin | sort)
if [ "$actual" != "$expected" ]; then
  echo "exported symbols differ from the four entry points:"; echo "$actual"; exit 1
fi
echo "exports: $(echo $actual)"
