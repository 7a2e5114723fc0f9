// zenprobe predict N: the predictor's best contract (misère allowed) for each hand of deal N as
// dealt, hands 0, 1, 2 seated as players 1, 2, 3 and the widow known; one line per player:
// "P CONTRACT DISCARD TRICKS" (tricks of the player, its next and its previous), then the nodes.
#include <iostream>
#include <memory>
#include <string>

#include "engine/mDesk.h"
#include "engine/mLook.h"
#include "engine/mRecord.h"
#include "platform/pDispatcher.h"
#include "probe.h"

namespace {

std::string CardList(tCardSet cards) {
  std::string text;
  for (; cards; cards &= cards - 1)
    text += (text.empty() ? "" : ",") + CardName(iCard(std::countr_zero(cards)));
  return text.empty() ? "-" : text;
}

int Predict(const tProbeArgs& args) {
  if (args.size() != 1) return ProbeFail("usage: zenprobe predict N");
  tDealNumber number = 0;
  try {
    number = static_cast<tDealNumber>(static_cast<std::uint32_t>(std::stoll(args[0], nullptr, 0)));
  } catch (const std::exception&) {
    return ProbeFail("usage: zenprobe predict N");
  }
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  std::string out;
  std::uint64_t nodes = 0;
  {
    tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
    desk.SetFirstHand(piEast);  // players 1, 2, 3 at places 1, 2, 3
    auto* recorder = dynamic_cast<mRecord::tRecorder*>(desk.Recorder.get());
    if (!recorder) return InstallDispatcher(nullptr), ProbeFail("no deal recorder");
    const auto hands = tCustomRandomizer().DealByNumber(number);
    for (int place = piEast; place <= piWest; ++place) recorder->DealtHands[place - 1] = hands[place - 1];
    tPredictor& predictor = desk.Predictor();
    const std::uint64_t before = LookNodesAllocated();
    for (tPlayerNumber player = 1; player <= 3; ++player) {
      const tBidCode contract = predictor.BestContract(player, true);
      const tCardSet discard = predictor.BestDiscard(contract, player);
      const tPackedResult result = predictor.PredictTricks(contract, player, false);
      out += std::to_string(player) + " " + std::to_string(contract) + " " + CardList(discard) + " " +
             std::to_string(LookTricks(result, 0)) + "," + std::to_string(LookTricks(result, 1)) + "," +
             std::to_string(LookTricks(result, 2)) + "\n";
    }
    nodes = LookNodesAllocated() - before;
  }
  InstallDispatcher(nullptr);
  std::cout << out << "nodes: " << nodes << "\n";
  return 0;
}

const tProbeCommand command("predict", "N", Predict);

}  // namespace
