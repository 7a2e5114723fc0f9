#include "players/OruDistrib.h"

#include "players/OruBlind.h"
#include "players/OruMain.h"
#include "players/OruOpen.h"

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
  KnownWithPartner = declarerOpen ? GoneCards | PartnerHand : 0;
}

void tOruDistributor::AddTrick(tPackedTrick trick) {
  if (TrickCount < static_cast<int>(Tricks.size())) Tricks[TrickCount++] = trick;
}

tPlayFragment tOruDistributor::ChooseFragment(tPackedTrick currentTrick) const {
  const bool declarer = Seat == tDefenderSeat::fsDeclarer;
  if (Contract == bcPass) return Player.Desk.GetGusarik() ? pfGusarikAllPass : pfAllPass;
  if (IsMisere(Contract)) return declarer ? pfOpenDeclarer : pfMisereDefence;
  const bool firstLeadDown =
      TrickCount == 0 && declarer && iCard(currentTrick >> 8) == NoCard && Player.Desk.FirstTurnDown;
  if (AllClosed || firstLeadDown) return pfHiddenHands;
  if (!declarer) return pfOpenWhist;
  // A declarer whose own hand was shown (a claim refused) still does not see closed defenders.
  return HandsShown(NextHand, PrevHand) ? pfOpenDeclarer : pfHiddenHands;
}

iCard tOruDistributor::RunFragment(tPackedTrick currentTrick, tCardSet& claimSet) {
  claimSet = 0;
  switch (ChooseFragment(currentTrick)) {
    case pfOpenDeclarer: {
      tOruOpenPlayer fragment(Player);
      // Closed misère defenders: the declarer knows their twenty cards together.
      const tCardSet next = HandsShown(NextHand, PrevHand) ? NextHand : ~(OwnHand | GoneCards | PrevHand);
      fragment.Setup(OwnHand, next, Contract, PrevHand);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return fragment.PlayOpen(currentTrick);
    }
    case pfHiddenHands: {
      tOruPlayBlind fragment(Player);
      SetupBlind(fragment);
      fragment.SetPlayedTricks(TrickCount, Tricks);
      return fragment.PlayBlind(currentTrick);
    }
    default:
      // The all-pass, open-whist and misère-defence fragments stand on the reading of the tricks;
      // until they do, the card is the base player's, a random legal one from the seeded play
      // randomizer.
      return Player.tPlayer::Turn();
  }
}

void tOruDistributor::SetupBlind(tOruPlayBlind& fragment) const {
  bool twoWhisters = true;
  for (tPlayerNumber number = 1; number <= 3; ++number)
    if (Player.Desk.Player(number).Role() == prPasser) twoWhisters = false;
  fragment.Setup(OwnHand, Widow, GoneCards, Contract, Seat, Player.Role() == prPasser, twoWhisters,
                 KnownWithPartner);
}
