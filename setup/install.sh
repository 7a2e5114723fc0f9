#!/usr/bin/env bash
# install.sh BUILD PREFIX: installs the build's program folder into PREFIX and registers the
# installed folder in the installing person's registry store once, as "dev.sh run" registers the
# build's folder: a store that names a file of that folder already is left as it is.
set -euo pipefail
cmake --install "$1" --prefix "$2"
# The program folder is where the link on the search path leads, wherever the layout put it.
game=$(readlink -f "$2/bin/zentavel")
bash "$(dirname "$0")/register_folder.sh" "$(dirname "$game")"
