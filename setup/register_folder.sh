#!/usr/bin/env bash
# register_folder.sh FOLDER: registers a program folder (the build's, or an installed one: its
# tournament, packs and English help) in the person's registry store through the importer that lies
# there, unless some value of the store names a file of that folder already: such a store is left as
# the person has made it since, with whatever was removed or changed. The folder value that the game
# itself writes at every start names no file and does not count. The importer says what it
# registered.
set -euo pipefail
folder="$(cd "$1" && pwd -P)/"

# The store where the program finds it.
if [ -n "${ZENTAVEL_REGISTRY:-}" ]; then
  store=$ZENTAVEL_REGISTRY
elif [[ "${XDG_CONFIG_HOME:-}" == /* ]]; then
  store=$XDG_CONFIG_HOME/zentavel/registry.reg
else
  store=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.config/zentavel/registry.reg
fi

# The folder as a registry file's quoted string spells it.
spelt=${folder//\\/\\\\}
spelt=${spelt//\"/\\\"}
if [ -f "$store" ] && grep -vxF "\"Zentavel\"=\"$spelt\"" "$store" | grep -qF "\"=\"$spelt"; then
  exit 0
fi
if ! (cd "$folder" && ./regimport); then
  echo "The folder $folder could not be registered; the game starts without its tournament and packs." >&2
fi
