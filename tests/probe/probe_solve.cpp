// zenprobe solve hands=H0/H1/H2 contract=C leader=L [widow=W]: every card that the leader can play
// from an open position, with the tricks taken after it with best play; then the search's nodes.
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/mRaspas.h"
#include "engine/mUnpas.h"
#include "probe.h"

namespace {

constexpr const char* Usage = "hands=H0/H1/H2 contract=CODE|misere|allpass|gusarik leader=0..2 [widow=CARDS]";

// Cards separated by blanks or commas; false with the error text for a name that is no card.
bool ParseCards(const std::string& text, tCardSet& cards, std::string& error) {
  std::string names = text;
  for (char& c : names)
    if (c == ',') c = ' ';
  std::istringstream in(names);
  cards = 0;
  for (std::string name; in >> name;) {
    const iCard card = CardByName(name);
    if (card == NoCard) return error = "unknown card: " + name, false;
    // Since a set can't count repeats, a card named twice would vanish silently and skew the hand
    // sizes compared later.
    if (cards & CardBit(card)) return error = "card given twice: " + name, false;
    cards |= CardBit(card);
  }
  return true;
}

// Checks every argument before the search starts, so a refusal prints no card lines. The checks
// build on each other: hands first, then the contract, which decides whether seat 0 plays, then
// the leader and the widow.
int Solve(const tProbeArgs& args) {
  std::map<std::string, std::string> values;
  for (const std::string& arg : args) {
    const auto equals = arg.find('=');
    if (equals == std::string::npos) return ProbeFail(std::string("usage: zenprobe solve ") + Usage);
    // Splits at the first equals sign; a key given twice keeps its last value.
    values[arg.substr(0, equals)] = arg.substr(equals + 1);
  }
  for (const char* key : {"hands", "contract", "leader"})
    if (!values.count(key))
      return ProbeFail(std::string("missing ") + key + "; usage: zenprobe solve " + Usage);

  std::string error;
  tCardSet hands[3] = {};
  {
    const std::string& text = values["hands"];
    std::size_t start = 0;
    for (int seat = 0; seat < 3; ++seat) {
      std::size_t end = text.find('/', start);
      // A slash must follow seats 0 and 1 and must not follow seat 2, so both "A/B" and "A/B/C/D"
      // are refused. An empty part passes here, which lets gusarik leave hand 0 empty.
      if ((seat < 2) != (end != std::string::npos)) return ProbeFail("hands: three hands separated by /");
      if (end == std::string::npos) end = text.size();
      if (!ParseCards(text.substr(start, end - start), hands[seat], error)) return ProbeFail(error);
      start = end + 1;
    }
  }

  const std::string& contract = values["contract"];
  const bool twoHand = contract == "gusarik";
  const bool allPass = twoHand || contract == "allpass";
  std::unique_ptr<tLookOver> look;
  int trump = NoTrump;
  if (allPass) {
    look = twoHand ? std::unique_ptr<tLookOver>(std::make_unique<tGusPasLook>())
                   : std::unique_ptr<tLookOver>(std::make_unique<tRaspasLook>());
  } else {
    int code = -1;
    if (contract == "misere")
      code = bcMisere;
    else {
      try {
        std::size_t used = 0;
        // Base 0 takes decimal, 0x and leading-zero octal, so "0x11" and "17" are the same
        // contract. The count of characters used refuses a tail, as in "17x".
        code = std::stoi(contract, &used, 0);
        if (used != contract.size()) code = -1;
      } catch (const std::exception&) {
        code = -1;
      }
    }
    if (code == bcPass) return ProbeFail("contract 16 is all-pass: write contract=allpass");
    // The high bits are the level and the low three the denomination: 17 is 1 * 16 + 1, level 1
    // and denomination 1; 66 is 4 * 16 + 2, level 4 and denomination 2.
    const int level = code >> 4, denomination = code & 7;
    if (code == bcMisere || code == bcMisereBlind)
      look = std::make_unique<tMisereLook>();
    else if (code >= 0 && code < 256 && level >= 1 && level <= 5 && denomination >= 1 && denomination <= 5) {
      look = std::make_unique<tPlayLook>();
      trump = ContractTrump(tBidCode(code));
    } else {
      return ProbeFail("unsupported contract: " + contract);
    }
  }

  // In gusarik hand 0 takes no part in the play, so its cards stay out of the dealt set, though
  // the widow may still not name them.
  const tCardSet dealt = twoHand ? hands[1] | hands[2] : hands[0] | hands[1] | hands[2];
  const int size = CardCount(hands[1]);
  if ((!twoHand && (CardCount(hands[0]) != size || (hands[0] & (hands[1] | hands[2])))) ||
      CardCount(hands[2]) != size || (hands[1] & hands[2]) || size == 0)
    return ProbeFail("hands: the playing hands must hold as many cards each and share none");

  // Text that is no number leaves -1, which the range check below refuses together with seats that
  // don't play, such as seat 0 in gusarik.
  int leader = -1;
  try {
    leader = std::stoi(values["leader"]);
  } catch (const std::exception&) {
  }
  if (leader < (twoHand ? 1 : 0) || leader > 2) return ProbeFail("leader: " + values["leader"]);

  tCardSet widow = 0;
  if (values.count("widow") && !ParseCards(values["widow"], widow, error)) return ProbeFail(error);
  if (widow && !allPass) return ProbeFail("widow: only all-pass turns widow cards");
  if (widow & (dealt | (twoHand ? hands[0] : 0))) return ProbeFail("widow: a card of a hand");
  if (CardCount(widow) > 2) return ProbeFail("widow: at most two cards");
  // The card on the table is the first one named; the search finds the second itself, as the one
  // card nobody holds in a whole deal.
  iCard turned = NoCard;
  if (widow) {
    std::string names = values["widow"];
    for (char& c : names)
      if (c == ',') c = ' ';
    std::istringstream in(names);
    std::string first;
    in >> first;
    turned = CardByName(first);
    // The second card must equal the complement of the hands and the first card. That complement
    // is a single card just when everything else is placed; in a shorter ending it holds more
    // cards and the comparison fails.
    if (CardCount(widow) == 2 &&
        (widow & ~CardBit(turned)) != ~(dealt | (twoHand ? hands[0] : 0) | CardBit(turned)))
      return ProbeFail("widow: the second card is known only as the one card left out of a whole deal");
  }

  look->SetDeal(hands[0], hands[1], hands[2], trump);
  const tCardSet table = turned == NoCard ? 0 : CardBit(turned);
  tCardSet legal = hands[leader];
  // The leader must follow the suit of the turned card when holding it; otherwise the whole hand
  // stays legal.
  if (turned != NoCard && (legal & SuitMask[CardSuit(turned)])) legal &= SuitMask[CardSuit(turned)];
  // Walks the set from its lowest bit: with rest = 1010 binary, rest & -rest picks 0010, and rest
  // & (rest - 1) leaves 1000 for the next round.
  for (tCardSet rest = legal; rest; rest &= rest - 1) {
    const tLookValue value = look->Evaluate(leader, table, rest & -rest, dealt);
    std::cout << CardName(LowestCard(rest)) << " ";
    if (allPass)
      std::cout << LookTricks(value, 0) << "," << LookTricks(value, 1) << "," << LookTricks(value, 2) << "\n";
    else
      std::cout << LookTricks(value, 0) << "\n";
  }
  std::cout << "nodes: " << look->NodeCount() << "\n";
  return 0;
}

const tProbeCommand command("solve", Usage, Solve);

}  // namespace
