#include "players/OruDistrib.h"

#include "players/OruBlind.h"
#include "players/OruGuspas.h"
#include "players/OruMain.h"
#include "players/OruMizerWh.h"
#include "players/OruOpen.h"
#include "players/OruOpenWh.h"
#include "players/OruPas.h"

namespace {

// The card a fragment chose, its candidates' scores noted when the player keeps a trace.
iCard Weighed(const tOruPlayer& player, const char* fragmentName, const tOru00& fragment, iCard card) {
  if (player.Trace) WeighFragment(*player.Trace, fragmentName, fragment);
  return card;
}

}  // namespace

tOruDistributor::tOruDistributor(tOruPlayer& player, bool declarerOpen, tDefenderSeat seat, bool allClosed,
                                 tBidCode contract, tCardSet widow, tCardSet prevHand, tCardSet nextHand,
                                 tCardSet ownHand)
    : Player(player),
      OwnHand(ownHand),
      NextHand(nextHand),
      PrevHand(prevHand),
      PartnerHand(seat == tDefenderSeat::fsBeforeDeclarer ? prevHand : nextHand),
      Widow(widow),
      Contract(contract),
      DeclarerOpen(declarerOpen),
      AllClosed(allClosed),
      Seat(seat) {
  const tCardSet declarerHand = seat == tDefenderSeat::fsBeforeDeclarer ? nextHand : prevHand;
  // The widow is shown when the declarer takes it up.
  const bool widowShown = IsWidowGame(contract) || contract == bcMisere;
  if (seat == tDefenderSeat::fsDeclarer)
    GoneCards = player.Desk.DiscardedCards();
  else
    GoneCards = declarerOpen && widowShown ? widow & ~declarerHand : 0;
  KnownOut = declarerOpen ? GoneCards : 0;
  // A defender who sees the declarer's whole hand knows he holds nothing else: the partner's cards
  // and both cards out of play, even the declarer's own discards that were never shown.
  if (declarerOpen && seat != tDefenderSeat::fsDeclarer && CardCount(declarerHand) == 10)
    KnownWithPartner = ~(declarerHand | ownHand);
  else
    KnownWithPartner = declarerOpen ? GoneCards | PartnerHand : 0;
}

tCardSet tOruDistributor::PartnerWholeHand() const {
  if (CardCount(PartnerHand) == 10) return PartnerHand;
  // Else it is what the declarer's open hand and the cards out of play leave.
  const tCardSet declarerHand = Seat == tDefenderSeat::fsBeforeDeclarer ? NextHand : PrevHand;
  if (CardCount(KnownOut) == 2 && CardCount(declarerHand) == 10) return ~(OwnHand | declarerHand | KnownOut);
  return 0;
}

void tOruDistributor::AddTrick(tPackedTrick trick) {
  if (TrickCount < static_cast<int>(Tricks.size())) Tricks[TrickCount++] = trick;
}

tPlayFragment tOruDistributor::ChooseFragment(tPackedTrick currentTrick) const {
  const bool declarer = Seat == tDefenderSeat::fsDeclarer;
  if (Contract == bcPass) return Player.Desk.GetGusarik() ? pfGusarikAllPass : pfAllPass;
  if (IsMisere(Contract)) return declarer ? pfOpenDeclarer : pfMisereDefence;
  const bool firstLeadDown =
      TrickCount == 0 && declarer && TrickCards(currentTrick)[0] == NoCard && Player.Desk.FirstTurnDown;
  if (AllClosed || firstLeadDown) return pfHiddenHands;
  if (!declarer) return PartnerWholeHand() ? pfOpenWhist : pfHiddenHands;
  // A declarer whose own hand was shown (a claim refused) still does not see closed defenders.
  return HandsShown(NextHand, PrevHand) ? pfOpenDeclarer : pfHiddenHands;
}

iCard tOruDistributor::RunFragment(tPackedTrick currentTrick, tCardSet& claimSet) {
  claimSet = 0;
  switch (ChooseFragment(currentTrick)) {
    case pfAllPass: {
      tOruPas fragment(Player);
      fragment.Setup(OwnHand, Player.Desk.FaceUpWidow);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return Weighed(Player, "all-pass", fragment, fragment.PlayPas(currentTrick, claimSet));
    }
    case pfGusarikAllPass: {
      tOruGusPas fragment(Player);
      fragment.Setup(OwnHand);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return Weighed(Player, "gusarik-all-pass", fragment, fragment.PlayGus(currentTrick, claimSet));
    }
    case pfOpenDeclarer: {
      tOruOpenPlayer fragment(Player);
      // Closed misère defenders: the declarer knows their twenty cards together.
      const tCardSet next = HandsShown(NextHand, PrevHand) ? NextHand : ~(OwnHand | GoneCards | PrevHand);
      fragment.Setup(OwnHand, next, Contract, PrevHand);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return Weighed(Player, "open-declarer", fragment, fragment.PlayOpen(currentTrick));
    }
    case pfOpenWhist: {
      tOruPlayWhOpen fragment(Player);
      fragment.Setup(OwnHand, PartnerWholeHand(), KnownOut, int(Seat), Contract);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return Weighed(Player, "open-whist", fragment, fragment.PlayWhOpen(currentTrick));
    }
    case pfMisereDefence: {
      tOruMizWhOpen fragment(Player);
      fragment.Setup(OwnHand, PartnerHand, int(Seat), KnownOut);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return Weighed(Player, "misere-defence", fragment, fragment.PlayMizWh(currentTrick));
    }
    case pfHiddenHands: {
      tOruPlayBlind fragment(Player);
      SetupBlind(fragment);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return Weighed(Player, "hidden-hands", fragment, fragment.PlayBlind(currentTrick));
    }
  }
  __builtin_unreachable();  // the switch names every fragment
}

void tOruDistributor::SetupBlind(tOruPlayBlind& fragment) const {
  bool twoWhisters = true;
  for (tPlayerNumber number = 1; number <= 3; ++number)
    if (Player.Desk.Player(number).Role() == prPasser) twoWhisters = false;
  fragment.Setup(OwnHand, Widow, GoneCards, Contract, Seat, Player.Role() == prPasser, twoWhisters,
                 KnownWithPartner);
}
