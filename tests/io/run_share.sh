#!/usr/bin/env bash
# run_share.sh - sharing modes between two processes: test_streams
# share_hold opens a file for writing and says READY; then test_streams
# share_probe tries the opens that sharing must refuse or allow. Passes
# when both exit with status 0.
#
#   run_share.sh PATH/TO/test_streams
set -u
prog=$1
tmp=$(mktemp -d)
file="$tmp/shared.dat"
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

"$prog" share_hold "$file" >"$tmp/hold.out" 2>&1 &
holder=$!
for _ in $(seq 1 200); do
  grep -q '^READY$' "$tmp/hold.out" && break
  kill -0 "$holder" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q '^READY$' "$tmp/hold.out"; then
  echo "holder did not get ready:"
  sed 's/^/  hold: /' "$tmp/hold.out"
  exit 1
fi
timeout 30 "$prog" share_probe "$file" >"$tmp/probe.out" 2>&1
probe_rc=$?
wait "$holder"
hold_rc=$?
holder=
sed 's/^/hold:  /' "$tmp/hold.out"
sed 's/^/probe: /' "$tmp/probe.out"
echo "holder exit status $hold_rc, probe exit status $probe_rc"
[ "$hold_rc" = 0 ] && [ "$probe_rc" = 0 ]
