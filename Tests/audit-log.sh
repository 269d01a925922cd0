#!/usr/bin/env bash
# The log audit: runs the whole test program with every test logging at level Trace
# (KYSDK_TEST_AUDIT_LOG, see Support/AuditLog.h), in a few shards at once, and scans
# every line logged for the secrets the tests and the fake system use: passwords,
# tokens, the Base64 values of the credential headers and export protection texts.
# Fails naming each line that holds one. The test program's own verdict is not the
# audit's: at Trace some tests that count lines of a level see more, which is fine here.
#   Tests/audit-log.sh <KySdkTests> [SHARDS]
set -uo pipefail
program=$1
shards=${2:-4}
folder=$(mktemp -d "${TMPDIR:-/tmp}/kysdk-audit-XXXXXX")
trap 'rm -rf "$folder"' EXIT

# The secrets: the fake's login-flow token, the test-support user's password and token,
# and the secrets single suites use. The fake's default password "admin" is also its
# user name, which the log may name, so it is left out.
passwords=("pa55-Wrd!secret" "s3cret" "Pw-9f3kQ-secret")
# The test-support user name goes Base64-encoded in a credential header, so its header
# value counts as a credential too.
headers=("operator-7")
protections=("keep-out")
tokens=("fake-token-0001" "tok-5ecret-4401" "tok-7Zx-secret" "tok-renewed-secret" "very-secret-token"
        "auth_token=secret")
secrets=("${passwords[@]}" "${tokens[@]}" "${protections[@]}")
for password in "${passwords[@]}" "${headers[@]}"; do secrets+=("$(printf '%s' "$password" | base64 -w0)"); done
printf '%s\n' "${secrets[@]}" >"$folder/secrets"

pids=()
for ((index = 0; index < shards; ++index)); do
  KYSDK_TEST_AUDIT_LOG="$folder/logs" GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index \
    "$program" --gtest_brief=1 >"$folder/shard-$index.out" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
passed=$(cat "$folder"/shard-*.out | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' | paste -sd+ | bc)
failed=$(cat "$folder"/shard-*.out | grep -c '^\[  FAILED  \] [A-Za-z]' || true)
echo "log audit: ${passed:-0} tests passed at Trace, ${failed} did not (not the audit's verdict)"

mapfile -t logs < <(find "$folder/logs" -type f -name '*.log' 2>/dev/null | sort)
if [ ${#logs[@]} -eq 0 ]; then
  echo "log audit: no log lines were written" >&2
  exit 1
fi
lines=$(cat "${logs[@]}" | wc -l)
found=$(grep -F -n -f "$folder/secrets" "${logs[@]}" || true)
if [ -n "$found" ]; then
  echo "log audit: secrets in the log:" >&2
  echo "$found" | head -50 >&2
  echo "log audit: $(echo "$found" | wc -l) of $lines lines hold a secret" >&2
  exit 1
fi
echo "log audit: $lines lines in ${#logs[@]} files, no secret"
