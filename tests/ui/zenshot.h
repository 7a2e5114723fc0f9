#pragma once
// zenshot: builds one window or control of the program in a state given by KEY=VALUE pairs, lays
// it out as the program does and writes a grab of its client area to a PNG file. Each window
// enters itself with a ZENSHOT_WINDOW block in its own shot_*.cpp.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct tShotKey {
  std::string Name;
  std::string Default;
  std::string Help;
};

class tShotArgs {
 public:
  explicit tShotArgs(std::map<std::string, std::string> values) : Values(std::move(values)) {}
  const std::string& Text(const std::string& key) const { return Values.at(key); }
  // Raises std::invalid_argument with the key's name when the value is no integer.
  int Int(const std::string& key) const;

 private:
  std::map<std::string, std::string> Values;
};

struct tShotWindow {
  std::string Name;
  std::string Help;
  std::vector<tShotKey> Keys;
  // The widget to grab; it owns everything the window needs.
  std::function<std::unique_ptr<QWidget>(const tShotArgs& args)> Build;
};

struct tShotRegistrar {
  explicit tShotRegistrar(tShotWindow window);
};
