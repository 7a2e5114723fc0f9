#!/usr/bin/env bash
# The installed layout: installs the build into a scratch prefix as "dev.sh install" does, which
# registers the installed folder in the installing person's store once, runs the installed importer
# in the program folder on the installed template, checks what it registered, and starts the
# installed game once through its link on the search path until it listens for a second start.
set -euo pipefail
source_dir=$1
build=$2
scratch=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill -KILL "$game" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# Installed from a fresh home: the installed folder is registered, and the importer says so; a second
# install leaves the store byte for byte and says nothing of it.
home=$scratch/home
mkdir -p "$home"
install_from_home() { env -u ZENTAVEL_REGISTRY -u XDG_CONFIG_HOME HOME="$home" bash "$source_dir/setup/install.sh" "$build" "$scratch/prefix"; }
said=$(install_from_home)
folder="$scratch/prefix/lib/zentavel"
own="$home/.config/zentavel/registry.reg"
grep -qxF "Registered $folder/ in $own: the program folder, the English help, 3 card packs and 1 tournament." \
  <<<"$said" || fail "the install did not say what it registered: $said"
grep -qxF "\"Учебный турнир\"=\"$folder/tournaments/learning.ztr\"" "$own" || fail "the install registered no tournament"
cp "$own" "$scratch/first.reg"
said=$(install_from_home)
cmp -s "$scratch/first.reg" "$own" || fail "a second install changed the store"
grep -q '^Registered' <<<"$said" && fail "a second install registered again: $said"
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
# A signal ends it within seconds, asking nothing.
kill -TERM "$game"
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the installed game did not end at a TERM"
game=""
echo "installed into $scratch/prefix, imported and started"
