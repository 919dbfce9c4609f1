#!/usr/bin/env bash
# run_shared_heap.sh - runs test_shared_heap as two processes on one shared
# heap: the creator, and once it says READY, the opener. Passes when both
# exit with status 0.
#
#   run_shared_heap.sh PATH/TO/test_shared_heap
set -u
prog=$1
name="xrheap$$"   # unique per run: shared memory and event names are per user
tmp=$(mktemp -d)
creator=
cleanup() {
  [ -n "$creator" ] && kill "$creator" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

"$prog" create "$name" >"$tmp/create.out" 2>&1 &
creator=$!

# Wait for READY (or for the creator to die first).
for _ in $(seq 1 200); do
  grep -q '^READY$' "$tmp/create.out" && break
  kill -0 "$creator" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q '^READY$' "$tmp/create.out"; then
  echo "creator did not get ready:"
  sed 's/^/  create: /' "$tmp/create.out"
  exit 1
fi

timeout 60 "$prog" open "$name" >"$tmp/open.out" 2>&1
open_rc=$?

# The creator ends on its own once the opener has posted (or it times out).
for _ in $(seq 1 1200); do
  kill -0 "$creator" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$creator" 2>/dev/null; then
  echo "creator still running after the opener ended: stopped"
  kill "$creator"
fi
wait "$creator"
create_rc=$?
creator=

sed 's/^/create: /' "$tmp/create.out"
sed 's/^/open:   /' "$tmp/open.out"
echo "creator exit status $create_rc, opener exit status $open_rc"
[ "$create_rc" = 0 ] && [ "$open_rc" = 0 ]
