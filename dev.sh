#!/usr/bin/env bash
# dev.sh run   installs what is missing, builds the game with its tournament, packs and importer,
#              registers the build's folder in the person's store once, and starts the game
# dev.sh test  installs what is missing, builds, and runs every test
# dev.sh install [PREFIX]  builds and installs the game into PREFIX (default ~/.local) and registers
#              the installed folder in the person's store once
# dev.sh docs-check [PAGE ...] [--only TEXT]  builds the benchmarks and checks the fixed figures of
#              docs/performance.md and docs/players.md against what their commands print now (long:
#              the measurements run for many minutes; --only runs the blocks whose command holds TEXT)
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ qt6-base-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsodium-dev xvfb xauth fonts-dejavu-core fonts-liberation unrtf poppler-utils qt6-translations-l10n)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The game once in a real X window: started under Xvfb in a scratch home, it must come up and
# listen for a second start, which brings it forward and ends; then it is ended by its id.
real_window_once() {
  local scratch pid game
  scratch=$(mktemp -d)
  mkdir -m 700 "$scratch/tmp" "$scratch/run"
  export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" TMPDIR="$scratch/tmp"
  xvfb-run -a build/zentavel &
  pid=$!
  for _ in $(seq 100); do
    compgen -G "$scratch/run/zentavel-TZentavelMain-*" >/dev/null && break
    sleep 0.1
  done
  QT_QPA_PLATFORM=offscreen timeout 10 build/zentavel
  game=$(pgrep -P "$pid" -x zentavel)
  kill "$game"
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  echo "The game ran in a real window and answered a second start."
}

configure() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEN_BUILD_TABLEGEN=ON
}

case "${1:-}" in
  run)
    install_missing
    configure
    # The whole program folder, registered once; the tests are not built to start it.
    cmake --build build --target zen_program_folder
    bash setup/register_folder.sh build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then exec xvfb-run -a build/zentavel "${@:2}"; fi
    exec build/zentavel "${@:2}"
    ;;
  test)
    install_missing
    configure
    cmake --build build
    # The threads of the deal controller, once more under ThreadSanitizer.
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEN_SANITIZE=thread \
      -DZEN_BUILD_UI=OFF -DZEN_BUILD_BENCH=OFF
    cmake --build build-tsan --target engine_tests accounts_tests players_tests
    TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/engine_tests --gtest_brief=1 \
      --gtest_filter='Controller*:Posting*:Replay*'
    # The tournament deal generator's thread and the main thread's hand-outs and stops.
    TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/accounts_tests --gtest_brief=1 \
      --gtest_filter='Generator.Keeps*:Generator.Stops*'
    # The person's commands while the computer players think, and two desks of computer players
    # playing at once, each on its controller's thread.
    TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/players_tests --gtest_brief=1 \
      --gtest_filter='ControllerCommands*:Reproducible.ASecondDesk*'
    # The stops and ends of controllers, repeated while every core is kept busy: a race between a
    # controller's end and its desk's destruction shows only under load.
    busy=()
    for _ in $(seq "$(nproc)"); do (while :; do :; done) & busy+=($!); done
    trap 'kill "${busy[@]}" 2>/dev/null' EXIT
    TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/engine_tests --gtest_brief=1 --gtest_repeat=20 \
      --gtest_filter='Controller.Desks*:Controller.ANew*:Controller.StopsAtAny*:Controller.Destroying*'
    kill "${busy[@]}"
    trap - EXIT
    # Table views swapped and closed with the cards on them, hands laid out, the notes editor's
    # document, the About window's life and a signal at a notice of the start, once more under
    # AddressSanitizer and UndefinedBehaviorSanitizer (the libraries' own allocations live to the end
    # of the process, so leaks are not counted).
    # No optimisation and no debug information: the build is what costs here, the one test is quick.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DZEN_SANITIZE=address,undefined \
      -DZEN_BUILD_BENCH=OFF
    cmake --build build-asan --target ui_tests zenfuzz
    export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    QT_QPA_PLATFORM=offscreen build-asan/tests/ui_tests --gtest_brief=1 \
      --gtest_filter='TableDesk.StyleSwaps*:HandLayout.*:Notes.*:Protocol.*:About.*:ToolAlone.ASignalAtANoticeOfTheStart*'
    # Every loader fed a few hundred damaged files under both sanitizers.
    tests/fuzz/fuzz.sh build-asan/tests/zenfuzz 300
    unset ASAN_OPTIONS UBSAN_OPTIONS
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
    (real_window_once)
    ;;
  install)
    install_missing
    configure
    # What the program folder holds; the tests are not installed.
    cmake --build build --target zen_program_folder
    bash setup/install.sh build "${2:-$HOME/.local}"
    ;;
  docs-check)
    install_missing
    configure
    cmake --build build --target look_bench whist_bench auction_bench play_bench openwh_bench pas_bench \
      blind_bench measure_bench
    exec python3 bench/docs_check.py "${@:2}"
    ;;
  *)
    echo "usage: $0 run|test|install [PREFIX]|docs-check [PAGE ...] [--only TEXT]" >&2
    exit 2
    ;;
esac
