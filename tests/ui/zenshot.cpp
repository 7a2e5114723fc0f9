/*
 * Renders one registered window to a PNG file from the command line. tShotRegistrar objects fill
 * the list behind Windows() before main runs; main looks the name up, lays the KEY=VALUE arguments
 * over the window's defaults, builds the widget and saves its grab. The exit status is 2 for a
 * refused command line and 1 when building or saving fails.
 */
#include "zenshot.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "scripted_person.h"
#include "ui/qtPlatform.h"

namespace {

// A local static is created on first use, so registrars in other source files may run in any
// order.
std::vector<tShotWindow>& Windows() {
  static std::vector<tShotWindow> windows;
  return windows;
}

int ListWindows() {
  std::printf(
      "usage: zenshot WINDOW OUT.png [KEY=VALUE...]\n\nwindows and their keys (defaults in brackets):\n");
  for (const tShotWindow& window : Windows()) {
    std::printf("  %s — %s\n", window.Name.c_str(), window.Help.c_str());
    for (const tShotKey& key : window.Keys)
      std::printf("      %s=  [%s]  %s\n", key.Name.c_str(), key.Default.c_str(), key.Help.c_str());
  }
  return 0;
}

}  // namespace

tShotRegistrar::tShotRegistrar(tShotWindow window) {
  Windows().push_back(std::move(window));
}

// The whole text has to be consumed: "-3" passes, while "12x", "+5", an empty text and a number
// too large for int raise.
int tShotArgs::Int(const std::string& key) const {
  const std::string& text = Text(key);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(key + "=" + text + ": not an integer");
  return value;
}

int main(int argc, char** argv) {
  // Has to precede QApplication, which reads the variable when it is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's settings stay untouched: zenshot keeps its own registry for the run.
  QTemporaryDir scratch;
  if (qEnvironmentVariableIsEmpty("ZENTAVEL_REGISTRY"))
    qputenv("ZENTAVEL_REGISTRY", QDir(scratch.path()).filePath("registry.reg").toLocal8Bit());
  if (argc < 2) return ListWindows();
  const std::string name = argv[1];
  const tShotWindow* window = nullptr;
  for (const tShotWindow& candidate : Windows())
    if (candidate.Name == name) window = &candidate;
  if (!window || argc < 3) {
    if (!window) std::fprintf(stderr, "zenshot: no window \"%s\"\n\n", name.c_str());
    ListWindows();
    return 2;
  }
  std::map<std::string, std::string> values;
  // The defaults also fix which keys are accepted, as the loop below refuses a key not in the map.
  for (const tShotKey& key : window->Keys) values[key.Name] = key.Default;
  for (int i = 3; i < argc; ++i) {
    const std::string pair = argv[i];
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos || !values.count(pair.substr(0, eq))) {
      std::fprintf(stderr, "zenshot: %s takes no key \"%s\"\n", name.c_str(), pair.c_str());
      return 2;
    }
    // Splits at the first "=", so "pack=a=b" sets pack to "a=b"; a repeated key takes its last
    // value.
    values[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  QApplication app(argc, argv);
  tQtPlatform platform;
  // Nothing waits for a person: every question is answered at once and told on stderr.
  tScriptedPerson person;
  person.Log = stderr;
  tPersonInstaller installed(person);
  try {
    std::unique_ptr<QWidget> shown = window->Build(tShotArgs(std::move(values)));
    shown->show();
    QApplication::processEvents();
    if (!shown->grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
      std::fprintf(stderr, "zenshot: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
