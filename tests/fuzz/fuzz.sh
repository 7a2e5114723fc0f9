#!/usr/bin/env bash
# tests/fuzz/fuzz.sh ZENFUZZ CASES [LOADER...]
# Damages the seed files in tests/fixtures/LOADER (bytes overwritten, edge numbers and tokens put in,
# pieces cut, copied or dropped: "zenfuzz damage") and feeds CASES damaged files to each loader
# through ZENFUZZ (every loader when none is named). FUZZ_SEED picks the run (1 by default): the same
# seed damages the same way. Ends with status 1 when a loader crashed, a sanitizer spoke or a
# refusal changed something; the inputs that did it are kept in fuzz-failed/ and named.
set -euo pipefail
zenfuzz=$1
cases=$2
shift 2
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
loaders=("$@")
[ ${#loaders[@]} -gt 0 ] || loaders=(tour conv reg store deal notes log pack dict)
seed=${FUZZ_SEED:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

failed=0
for loader in "${loaders[@]}"; do
  "$zenfuzz" damage "$cases" "$seed" "$work/$loader" "$fixtures/$loader"/*
  : > "$work/$loader.out"
  status=0
  # In batches, so that no command line grows too long.
  for ((first = 1; first <= cases; first += 500)); do
    batch=()
    for ((n = first; n < first + 500 && n <= cases; n++)); do batch+=("$work/$loader/$n"); done
    "$zenfuzz" "$loader" "${batch[@]}" >> "$work/$loader.out" 2>> "$work/$loader.err" || status=$?
    [ "$status" -eq 0 ] || break
  done
  refused=$(grep -c $'\trefused: ' "$work/$loader.out" || true)
  accepted=$(grep -c $'\taccepted$' "$work/$loader.out" || true)
  changed=$(grep -c $'\tchanged: ' "$work/$loader.out" || true)
  echo "$loader: $((refused + accepted + changed)) of $cases cases, $refused refused, $accepted accepted, $changed changed"
  if [ "$status" -ne 0 ]; then
    failed=1
    mkdir -p fuzz-failed
    last=$(tail -n 1 "$work/$loader.out" | cut -f 1)
    grep $'\tchanged: ' "$work/$loader.out" || true
    grep -v '^QStandardPaths' "$work/$loader.err" | tail -n 40 || true
    for file in $(grep $'\tchanged: ' "$work/$loader.out" | cut -f 1) $last; do
      [ -f "$file" ] && cp "$file" "fuzz-failed/$loader-$(basename "$file")"
    done
    echo "$loader failed (status $status) at $last; the input is kept in fuzz-failed/" >&2
  fi
done
exit "$failed"
