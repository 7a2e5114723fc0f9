#!/usr/bin/env bash
# The first start's registration of the build's folder (setup/register_folder.sh, run by
# "dev.sh run"): a fresh home gets the tournament, the packs and the English help; a store that
# names the folder already is left byte for byte, even with a pack the person has removed since; a
# store that names the folder only as the game's own folder value, or names another folder, gets it.
set -euo pipefail
source_dir=$1
build=$(cd "$2" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
register() { env -u ZENTAVEL_REGISTRY -u XDG_CONFIG_HOME "$@" bash "$source_dir/setup/register_folder.sh" "$build"; }
registered() { grep -qxF "\"Учебный турнир\"=\"$build/tournaments/learning.ztr\"" "$1"; }

# A fresh home: the store where the program looks for it without XDG_CONFIG_HOME.
home=$scratch/fresh
mkdir -p "$home"
store=$home/.config/zentavel/registry.reg
said=$(register HOME="$home")
[ "$said" = "Registered $build/ in $store: the program folder, the English help, 3 card packs and 1 tournament." ] ||
  fail "the importer said: $said"
registered "$store" || fail "a fresh home did not get the tournament"
for line in "\"English\"=\"$build/english/english.dic\"" "\"Pack4\"=\"$build/packs/Sports Pack.zpk\""; do
  grep -qxF "$line" "$store" || fail "a fresh home lacks $line"
done

# The person removes a pack; a later start registers nothing again.
grep -vF '"Pack4"=' "$store" >"$scratch/edited"
cp "$scratch/edited" "$store"
said=$(register HOME="$home")
cmp -s "$scratch/edited" "$store" || fail "a store that names the folder was changed"
[ -z "$said" ] || fail "a store left as it was is said to be registered: $said"

# The game started once before any registration: only its own folder value names the folder.
config=$scratch/config
mkdir -p "$config/zentavel"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n"Zentavel"="%s"\n' "$build/" >"$config/zentavel/registry.reg"
register HOME="$scratch" XDG_CONFIG_HOME="$config" >/dev/null
registered "$config/zentavel/registry.reg" || fail "the game's own folder value was taken for a registration"

# Another folder registered (an installed copy): the build's folder is registered beside it.
other=$scratch/other.reg
sed "s|$build/|/opt/zentavel/|g" "$store" >"$other"
register HOME="$scratch" ZENTAVEL_REGISTRY="$other" >/dev/null
registered "$other" || fail "another folder's registration was taken for the build's"
echo "the build's folder registered once"
