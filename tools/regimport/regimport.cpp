// The registry-file importer: rewrites the template "zen.reg" of the current folder for the folder
// that holds this program, writes it as "zentavel.reg" and merges it into the registry store.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/mSystem.h"
#include "platform/pFiles.h"
#include "platform/pRegistry.h"
#include "tools/regimport/riTemplate.h"

namespace {

constexpr int MissingTemplate = 255;
constexpr int Failed = 1;

int Fail(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  return Failed;
}

}  // namespace

int main() {
  const auto source = ReadFileBytes("zen.reg");
  if (!source) {
    std::fprintf(stderr, "Couldn't find file: zen.reg !\nError!\n");
    return MissingTemplate;
  }
  // The folder of the running program's own file, whatever name it was started by.
  std::string folder = ProgramFolder().string();
  if (!folder.ends_with('/')) folder += '/';
  const std::string text = RewriteTemplate(*source, folder);
  if (!WriteFileAtomic("zentavel.reg", text)) return Fail("Cannot create file zentavel.reg");

  tRegistry store;
  if (const std::string problems = RegProblemsText(store.TakeProblems(), EnglishText); !problems.empty())
    std::fprintf(stderr, "%s\n", problems.c_str());
  std::string error;
  if (!store.Import(text, error)) return Fail("zentavel.reg cannot be imported: " + error);
  if (!store.Flush()) {
    const std::string reasons = RegProblemsText(store.TakeProblems(), EnglishText);
    store.DiscardChanges();  // reported as failed: no flush at the end may make it true after all
    return Fail("zentavel.reg was not imported." + (reasons.empty() ? "" : "\n" + reasons));
  }
  std::printf("Registered %s in %s: %s.\n", folder.c_str(), store.File().c_str(),
              RegisteredText(text).c_str());
  return 0;
}
