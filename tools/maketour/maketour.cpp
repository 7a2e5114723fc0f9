// The tournament that comes with the program: eight fixed deals, each played once from each of the
// three seats, under the Sochi rules against "Бакалавр" (W) and "Студент" (E). `zen_maketour FILE`
// writes it; the build runs it, and the same deals come out every time.
#include <cstdio>
#include <filesystem>
#include <string>

#include "accounts/znTourWriter.h"
#include "accounts/znUser.h"
#include "engine/mGlobal.h"
#include "engine/znCipher.h"
#include "engine/znKeys.h"
#include "platform/pFiles.h"

namespace {

constexpr int Deals = 8;
constexpr std::uint32_t DealerSeed = 20261216;
constexpr std::uint8_t WestKind = 3, EastKind = 2;  // roster entries "Бакалавр" and "Студент"

// The three rotations of one deal, for the first hand at E, at S and at W: the hands go round with
// the first hand, so that the person holds each of them once, in its own place in the order.
// hands: in the order of play from the first hand.
std::array<std::uint32_t, 15> Round(const std::array<tCardSet, 3>& hands) {
  std::array<std::uint32_t, 15> words{};
  const tCardSet widow = AllCards & ~(hands[0] | hands[1] | hands[2]);
  for (int first = 0; first < 3; ++first) {  // seats 1 E, 2 S, 3 W in the order of play
    const int at = 5 * first;
    words[at] = sRandom;  // presets of all 32 cards: the kind draws nothing
    for (int k = 0; k < 3; ++k) words[at + 1 + (first + k) % 3] = hands[k];
    words[at + 4] = widow;
  }
  return words;
}

tTourFile LearningTournament() {
  tTourFile file;
  file.Title = "Учебный турнир|2026";
  file.Web.clear();
  file.Opponents = {"", ""};  // the computer players' own names, translated as everywhere
  file.Banner = {"Учебный турнир: восемь раскладов, каждый с трех мест",
                 "Сочинка против Бакалавра и Студента"};
  file.Rules = DefaultRulesRecord(0, gySochi);
  file.Rules[0] = gySochi;
  file.Rules[1] = WestKind;
  file.Rules[2] = EastKind;
  file.Rules[3] = 0;  // jump bids allowed, random order, postponing allowed
  tRandomDealer dealer(DealerSeed);
  dealer.DealSeed = DealerSeed;
  for (int deal = 0; deal < Deals; ++deal) {
    const int kind = sRandom + deal % 3;  // random, moderately and strongly skewed in turn
    file.Rounds.push_back(Round(dealer.DealByNumber(dealer.NewDealNumber(kind))));
  }
  file.Conditions = Utf8ToCp1251(
      "Восемь раскладов, каждый играется трижды: по разу с каждого из трех мест.\r\n"
      "Правила сочинки, противники - Бакалавр и Студент.\r\n"
      "Итог - висты и матч-пункты карточки результатов.");
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zen_maketour FILE\n");
    return 2;
  }
  const std::filesystem::path path = argv[1];
  std::string bytes = PlainTourBytes(LearningTournament());
  ScrambleBytes(bytes, TournamentFileKey);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!WriteFileAtomic(path, bytes)) {
    std::fprintf(stderr, "Cannot create file %s\n", path.string().c_str());
    return 1;
  }
  return 0;
}
