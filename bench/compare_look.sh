#!/usr/bin/env bash
# bench/compare_look.sh REVISION [--deals=N]
# The open-hand searches of an earlier revision beside those of the working tree: both are built in
# Release with the working tree's look_bench (the same corpus and timing for both), run kind by kind
# in turn so that the machine's load falls on both alike, and their tables are printed together. It
# also checks that every solve's value, best cards and node count are the same in both.
set -euo pipefail
cd "$(dirname "$0")/.."
revision=${1:?"usage: bench/compare_look.sh REVISION [--deals=N]"}
deals=${2:---deals=1500}
work=build-compare
old=$work/old-source

rm -rf "$old"
mkdir -p "$old"
# Extracted files get the time of extraction (-m), not that of their commit: the build of another
# revision in the same folder would otherwise look newer than them and never be redone.
git archive "$revision" | tar -x -m -C "$old"
cp bench/look_bench.cpp bench/corpus.h "$old/bench/"

configure() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEN_BUILD_UI=OFF -DZEN_BUILD_TESTS=OFF \
    -DZEN_BUILD_BENCH=ON > /dev/null
  cmake --build "$2" -j3 --target look_bench > /dev/null
}
configure "$old" "$work/old"
configure . "$work/new"

if cmp -s <("$work/old/bench/look_bench" "$deals" --dump) <("$work/new/bench/look_bench" "$deals" --dump); then
  echo "Every solve's value, best cards and node count are the same in both."
else
  echo "The solves differ between the two revisions." >&2
  exit 1
fi

rows=()
for kind in 0 1 2 3 4; do
  for side in old new; do
    row=$("$work/$side/bench/look_bench" "$deals" --benchmark_filter="BM_Solve/$kind/" 2> /dev/null | tail -n 1)
    rows+=("$(printf '%-4s %s' "$side" "$row")")
  done
done
printf '\n%-4s %-20s %12s %12s %14s %14s\n' "" "per solve" "median ms" "max ms" "median nodes" "max nodes"
printf '%s\n' "${rows[@]}"
