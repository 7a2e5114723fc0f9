#!/usr/bin/env bash
# placements_over_starts_x.sh BUILD [DISPLAY] [STARTS]: under Xvfb (1280 x 1024) with openbox, a
# fresh home starts a pool, ends the game by TERM (which saves as "Выход" does) and starts it again;
# the stored bid window placement and the window's place on the screen must be the same at every
# start. Needs Xvfb, openbox, xdotool and xwininfo; not part of ctest (a real window manager).
set -euo pipefail
build=$(cd "$1" && pwd -P)
display=${2:-:75}
starts=${3:-5}
work=$(mktemp -d)
export HOME=$work DISPLAY=$display
Xvfb "$display" -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
openbox >"$work/openbox.log" 2>&1 &
wm=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
bash "$(dirname "$0")/../../setup/register_folder.sh" "$build" >/dev/null
store=$HOME/.config/zentavel/registry.reg
previous=
status=0
for start in $(seq 1 "$starts"); do
  "$build/zentavel" >"$work/game.log" 2>&1 &
  game=$!
  sleep 4
  xdotool mousemove 1024 320 click 1  # "Новая игра" / "Доиграть пулю"
  sleep 3
  if [ "$start" = 1 ]; then xdotool mousemove 1134 598 click 1; sleep 4; fi  # the conventions' OK
  bid=$(xdotool search --onlyvisible --name 'Торговля' | head -1)
  at=$(xwininfo -id "$bid" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print y "," x}')
  kill -TERM "$game"
  wait "$game" || true
  game=
  stored=$(grep -a '"ZentavelBid"' "$store" | sed 's/.*="\(.*\)"/\1/')
  echo "start $start: shown at $at (top,left), stored $stored"
  [ "$at" = "$stored" ] || status=1
  [ -z "$previous" ] || [ "$previous" = "$stored" ] || status=1
  previous=$stored
done
exit $status
