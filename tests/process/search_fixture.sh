#!/bin/bash
# search_fixture.sh <dir> - the directory tree test_search works in:
#   cur/here.txt   (the current directory of the test)
#   a/here.txt a/a_only.txt   b/b_only.txt b/b_two.txt b/other.dat
#   d/dirname.txt/ (a directory, not a file)   empty/
set -e
root=$1
rm -rf "$root"
mkdir -p "$root"/cur "$root"/a "$root"/b "$root"/d/dirname.txt "$root"/empty
echo cur > "$root"/cur/here.txt
echo a > "$root"/a/here.txt
echo a > "$root"/a/a_only.txt
echo b > "$root"/b/b_only.txt
echo bb > "$root"/b/b_two.txt
echo b > "$root"/b/other.dat
