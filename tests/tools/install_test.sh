#!/usr/bin/env bash
# The installed layout: installs the build into a scratch prefix, runs the installed importer in the
# program folder on the installed template, checks what it registered, and starts the installed game
# once through its link on the search path until it listens for a second start.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
folder="$scratch/prefix/lib/zentavel"
for file in zentavel regimport zen.reg packsetup-american packsetup-russian packsetup-sport \
  zentavel.html rules.html vovav.html english/english.dic english/zentavel.html english/rules.html \
  english/vovav.html "packs/Sports Pack.zpk" "packs/Russian Style.zpk" "packs/American antiquarian.zpk" \
  tournaments/learning.ztr; do
  [ -f "$folder/$file" ] || fail "$file is not in the program folder"
done
[ -x "$folder/zentavel" ] && [ -x "$folder/regimport" ] || fail "the programs are not executable"
cmp -s "$folder/packsetup-sport" "$folder/packs/Sports Pack.zpk" || fail "a pack file is no copy of its installer"
[ "$(readlink -f "$scratch/prefix/bin/zentavel")" = "$(readlink -f "$folder/zentavel")" ] || fail "no link on the path"
desktop="$scratch/prefix/share/applications/zentavel.desktop"
grep -qx "Exec=\"$folder/zentavel\"" "$desktop" || fail "the desktop entry does not start the game"
grep -qx "Icon=zentavel" "$desktop" || fail "the desktop entry names no icon"
[ -f "$scratch/prefix/share/icons/hicolor/64x64/apps/zentavel.png" ] || fail "no icon"

# The importer, started from the program folder by its bare name as a shell on the path would.
store="$scratch/config/registry.reg"
(cd "$folder" && ZENTAVEL_REGISTRY="$store" PATH="$folder:$PATH" regimport) || fail "the importer failed"
for line in "\"Zentavel\"=\"$folder/\"" "\"English\"=\"$folder/english/english.dic\"" \
  "\"Pack4\"=\"$folder/packs/Sports Pack.zpk\"" "\"Cir1\"=\"Русский стиль\"" \
  "\"Учебный турнир\"=\"$folder/tournaments/learning.ztr\""; do
  grep -qxF "$line" "$store" || fail "the store lacks $line"
done
grep -q 'Program Files' "$store" && fail "the template's own folder was left in the store"
# Every registered file is there.
grep -o "\"$folder/[^\"]*\"" "$store" | tr -d '"' | while read -r path; do
  [ -e "$path" ] || fail "$path is registered but not installed"
done

# The installed game comes up from its link with the imported store and listens for a second start.
mkdir -m 700 "$scratch/tmp" "$scratch/run"
(cd / && HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run" TMPDIR="$scratch/tmp" ZENTAVEL_REGISTRY="$store" \
  QT_QPA_PLATFORM=offscreen exec "$scratch/prefix/bin/zentavel") &
game=$!
for _ in $(seq 200); do
  compgen -G "$scratch/run/zentavel-TZentavelMain-*" >/dev/null && break
  kill -0 "$game" 2>/dev/null || fail "the installed game ended at start"
  sleep 0.1
done
compgen -G "$scratch/run/zentavel-TZentavelMain-*" >/dev/null || fail "the installed game did not come up"
grep -qF "\"Zentavel\"=\"$folder/\"" "$store" || fail "the game's folder is not its installed folder"
echo "installed into $scratch/prefix, imported and started"
