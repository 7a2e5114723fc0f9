// The registry store's file with 1,000 accounts as the game keeps them: read at a start, and written
// at a flush after one change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/pRegistry.h"

namespace {

namespace fs = std::filesystem;

// A store file of count accounts, each with a name, a password hash, settings, rules, a game's
// statistics and a personal card, in a folder of its own (in memory where there is one).
fs::path StoreOf(int count) {
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path folder = base / ("zen-registry-bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "registry.reg";
  std::mt19937 random(1);
  auto bytes = [&](std::size_t size) {
    std::string data(size, '\0');
    for (char& b : data) b = static_cast<char>(random());
    return data;
  };
  tRegistry store(file);
  store.WriteString("SOFTWARE\\Zentavel", "Zentavel", "/opt/zentavel/");
  store.WriteString("SOFTWARE\\Zentavel\\Tournaments", "Учебный турнир", "/opt/zentavel/learn.ztr");
  for (int n = 1; n <= count; ++n) {
    const std::string key = "SOFTWARE\\Zentavel\\Users\\User" + std::to_string(n);
    store.WriteString(key, "Real Name", "Игрок " + std::to_string(n));
    store.WriteBinary(key, "Password", bytes(101));
    store.WriteBinary(key, "Conv1", bytes(40));
    store.WriteBinary(key, "Conv0", bytes(28));
    store.WriteBinary(key, "StatG_0", bytes(560));
    store.WriteString(key + "\\Reg_Info", "Name0", "Имя");
    store.WriteString(key + "\\Reg_Info", "Name1", "Фамилия " + std::to_string(n));
  }
  store.Flush();
  return file;
}

void BM_StoreLoad(benchmark::State& state) {
  const fs::path file = StoreOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    tRegistry store(file);
    benchmark::DoNotOptimize(store.KeyExists("SOFTWARE\\Zentavel\\Users\\User1"));
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

// One value changed and flushed: the file read again under the lock, the change put on top, the whole
// file written and renamed into place.
void BM_StoreWrite(benchmark::State& state) {
  const fs::path file = StoreOf(static_cast<int>(state.range(0)));
  tRegistry store(file);
  int n = 0;
  for (auto _ : state) {
    store.WriteString("SOFTWARE\\Zentavel", "Last User", "User" + std::to_string(++n % 1000 + 1));
    benchmark::DoNotOptimize(store.Flush());
  }
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreWrite)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
