// zenprobe dvq6 FILE: the fields of a deal record stream, checked as a load checks them, one
// "name: value" a line; a refused stream prints the load's error text.
#include <charconv>
#include <iostream>

#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "platform/pFiles.h"
#include "probe.h"

namespace {

// Card names in ascending code, blank-separated.
std::string CardList(tCardSet cards) {
  std::string text;
  for (; cards; cards &= cards - 1) {
    if (!text.empty()) text += ' ';
    text += CardName(LowestCard(cards));
  }
  return text;
}

void Line(const std::string& name, const std::string& value) {
  std::cout << name << ":" << (value.empty() ? "" : " " + value) << "\n";
}

// The shortest text that reads back as the same double.
std::string RealText(double x) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), x);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

int Dvq6(const tProbeArgs& args) {
  if (args.size() != 1) return ProbeFail("usage: zenprobe dvq6 FILE");
  std::string failure;
  const std::optional<std::string> bytes = ReadFileBytes(args[0], &failure);
  if (!bytes) return ProbeFail("cannot read " + args[0] + ": " + failure);
  mRecord::tDealRecordImage image;
  if (!mRecord::ReadDealRecord(*bytes, image))
    return ProbeFail(FormatMessageText({"Неверная версия данных"}));
  Line("magic", std::string(mRecord::DealRecordMagic));
  Line("ident", image.Ident);
  Line("count", std::to_string(image.Count));
  Line("position", std::to_string(image.Position));
  Line("deal number", std::to_string(image.DealNumber));
  Line("elapsed time", RealText(image.ElapsedTime));
  Line("tournament points", std::to_string(image.TournamentPoints));
  for (int place = piEast; place <= piWest; ++place)
    Line(std::string("hand ") + PlaceNames[place], CardList(image.Hands[place - 1]));
  for (int i = 0; i < image.Count; ++i) {
    const tRecordEntry& entry = image.Entries[i];
    std::string value = std::to_string(int(entry.Stage));
    for (int b : entry.Bytes) value += " " + std::to_string(b);
    Line("entry " + std::to_string(i), value);
  }
  Line("table", CardList(image.TableCards));
  return 0;
}

const tProbeCommand command("dvq6", "FILE", Dvq6);

}  // namespace
