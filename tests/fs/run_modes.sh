#!/usr/bin/env bash
# run_modes.sh - runs the "modes" case of test_fs_dirs in a new directory
# and checks that mkstemp's file and mkdtemp's directory are for their
# owner alone, whatever the process's mask lets others have.
set -u
prog=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 2
(umask 000 && XRUN_KEEP_MODES=1 exec timeout 30 "$prog" modes) || exit 1
f=$(stat -c %a mode_file.* 2>/dev/null) d=$(stat -c %a mode_dir.* 2>/dev/null)
[ "$f" = 600 ] || { echo "mkstemp file mode: '$f', want 600"; exit 1; }
[ "$d" = 700 ] || { echo "mkdtemp directory mode: '$d', want 700"; exit 1; }
