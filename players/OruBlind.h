#pragma once
// The card of a player who sees neither other hand in a suit or no-trump contract. Every turn it
// reads the deal's tricks into what each hidden hand cannot hold (hard exclusions: facts; soft ones:
// presumptions from how cards were played), deals layouts that agree with that reading, searches
// each open-handed and chooses on the scores. The reading and the dealing are public so that the
// fragments that see one hand and guess the other can stand on them.
#include <array>
#include <cstdint>

#include "players/Oru00.h"

class tPlayLook;

// Layouts dealt by the hidden-hand fragments of the whole program: a benchmark's window onto them.
struct tBlindLayoutTally {
  std::uint64_t Layouts = 0;      // samples asked for
  std::uint64_t Failed = 0;       // dealings that gave no valid layout (each retry counts)
  std::uint64_t SoftDropped = 0;  // samples dealt on the hard exclusions alone after failures
  std::uint64_t Skipped = 0;      // samples never searched: no valid layout at all
};
tBlindLayoutTally BlindLayoutTally();

class tOruPlayBlind : public tOru00 {
 public:
  using tOru00::tOru00;

  static constexpr int MaxSamples = 401;  // rows of SampleTable

  // Seats are relative: 0 the player, 1 its next player, 2 its previous one.
  tCardSet WidowCards = 0;  // as dealt; none without the widow
  tCardSet OutCards = 0;    // the two cards out of play as the player knows them
  tBidCode Contract = 0;
  int TricksNeeded = 6;
  int DeclarerSeat = 0;
  int PartnerSeat = 3;  // a defender's partner; 3 for the declarer, who has none
  bool IsPasser = false;
  bool TwoWhisters = false;
  // The declarer's hand lying open: every card he does not hold.
  tCardSet DeclarerExclusion = 0;
  std::array<tCardSet, 3> PlayedBy{};  // in completed tricks
  tCardSet InferredCards = 0;          // placed first by the dealing
  tCardSet DeclarerHonours = 0;        // presumed with the declarer
  int PartnerBidSuit = NoSuit;
  std::uint8_t DeclarerVoids = 0;  // bit per suit
  int WatchedSuit = NoSuit;        // a side suit of the declarer's whose last unseen card is tracked
  iCard FirstOwnDiscard = NoCard, FirstSignalCard = NoCard;
  int PasserSuit = NoSuit;
  std::uint8_t AvoidedSuits = 0;  // bit per suit
  int ReturnSuit = NoSuit;
  // Per sample, per card: the declarer's tricks (the declarer) or minus them (a defender); the
  // lowest value for a card that was no candidate.
  std::array<std::array<std::int8_t, 32>, MaxSamples> SampleTable{};
  bool ReadingLast = false;  // the trick being read is the last completed one

  // seat: the player's, counted from the declarer as the play decisions count it.
  void Setup(tCardSet hand, tCardSet widow, tCardSet outCards, tBidCode contract, tDefenderSeat seat,
             bool passer, bool twoWhisters, tCardSet declarerExclusion);
  // The entry: the card to play in the current trick.
  iCard PlayBlind(tPackedTrick currentTrick);
  // A declarer's card among tied, cards that another choice scored alike: the order in which this
  // fragment settles its own ties of score, without sampling. Answers a card of tied.
  iCard DeclarerAmongEquals(tPackedTrick currentTrick, tCardSet tied);
  // The same for a defender: its lead and follow rules on the tied cards, unsampled. NoCard when
  // those rules reach outside tied.
  iCard DefenderAmongEquals(tPackedTrick currentTrick, tCardSet tied);

  // The reading: the state from the contract, every completed trick and the current one, then the
  // joined exclusions (Excl1, Excl2, Placeable).
  void ReadPosition(tPackedTrick currentTrick);
  void InitReading();
  // One trick of count cards; the hand sizes of seats 2 and 1 after it.
  void ReadTrick(tPackedTrick trick, int count, int size2, int size1);
  tCardSet KnownElsewhere(int seat) const;
  // The card this defender's hand would signal with on a discard; NoCard for none.
  iCard OwnSignalCard() const;
  // The player's tricks in the suit with holding against the unseen cards not excluded from the
  // declarer, highest against highest.
  int SuitTricks(tCardSet holding, int suit) const;

  // Deals SampleHand1 and SampleHand2 (each with its cards on the table) from the unseen cards under
  // exclusions e1, e2 of seats 1 and 2; false when no valid layout came out.
  bool DealUnknownCards(tCardSet e1, tCardSet e2);
  // The hands are disjoint, outside the player's, of the cards left each, and keep the hard
  // exclusions.
  bool ValidLayout() const;

  // The choice.
  void SampleAndSearch();
  // One layout (on the hard exclusions alone with hardOnly) and one search of every candidate;
  // false when no layout could be dealt, and nothing is searched.
  bool SampleOnce(tPlayLook& look, bool hardOnly);
  // The tie-break on the hard exclusions alone, within the decision's node budget.
  void ResampleTies(tPlayLook& look);
  using tOru00::ResampleTies;
  // A declarer's side-suit lead that no sample backs is dropped from the candidates: true.
  bool ReconsiderSideLead();
  // The declarer's card, and its flags; SampleAndSearch has scored the candidates. A side lead no
  // sample backs is reconsidered only with sampled.
  void ChooseDeclarerCard(bool sampled);
  // On lead in a trump contract: the first candidate downward from start whose score lies within
  // LeadTieMargin a layout of the best.
  void BestScoredWithinDown(int start);
  void DefenderLead();
  void DefenderFollow();
  int ChooseOpeningSuit();
  iCard ChooseLeadCard(int suit) const;
  bool PasserSuitLeadOk() const;
  bool TrumpLeadOk() const;
  bool PasserSuitDiscardOk() const;
  bool SignalSuitDiscardOk(int suit) const;
  void ReplaceAvoidedSuit();
  void KeepDefeatingCards();
  // 1 - score(x) / score(y); 0 when y scored nothing or less.
  double Loss(iCard x, iCard y) const;
  // The card was among the best of every sample searched.
  bool AlwaysBest(iCard card) const;

  // The exclusions of the declarer and of the partner, read or joined.
  tCardSet DeclarerExcl() const { return DeclarerSeat == 1 ? Excl1 : Excl2; }
  tCardSet PartnerExcl() const { return DeclarerSeat == 1 ? Excl2 : Excl1; }
  bool IsDeclarer() const { return DeclarerSeat == 0; }
  tCardSet TrumpCards() const { return Trump == NoTrump ? 0 : SuitMask[Trump]; }

 private:
  int FromDeclarer(int seat) const { return SeatAt(seat, DeclarerSeat); }
  void ReadSoftRules(const std::array<iCard, 3>& c, int n, int own);
  // The trick's winner: its tally and what the winner's card says of the third hand.
  void ReadWinner(const std::array<iCard, 3>& c, int own);
  void ReadLastTrick(const std::array<iCard, 3>& c, int own);
  void ReadDeclarerSuit(int suit);
  void DenyTrumpKing(int winner, const std::array<iCard, 3>& c);
  // Scans the suit's cards from `from` down to rank `lowest` (up to `highest` with Up); the first
  // that stops the scan (known elsewhere to seat, or equal to `also`), NoCard for none.
  iCard ScanDown(iCard from, int lowest, int seat, iCard also) const;
  iCard ScanUp(iCard from, int highest, int seat, iCard also) const;
  bool DealAsDeclarer(tCardSet e1, tCardSet e2);
  bool DealAsDefender(tCardSet e1, tCardSet e2);

  // The dealing's working state.
  tCardSet DealOut = 0;  // put out of play
  int Slots = 0;         // out-of-play cards still to choose
  tCardSet HandD = 0, HandP = 0, SetAside = 0;
  tCardSet TableCards = 0;
  std::array<tCardSet, 3> TableBy{};  // the current trick's cards by seat
  tCardSet SampledCandidates = 0;
  bool Unsampled = false;  // the choice rules run on the given candidates, scored alike
  void MoveRandomCard(tCardSet& from, tCardSet& to);
  // Chooses up to `wanted` (one or two) cards of set out of play; answers them.
  tCardSet PickOutCards(tCardSet set, int wanted);
  void PlaceWithDeclarer(iCard card, tCardSet freeTrumps, tCardSet& ep);
  int RoomOf(tCardSet hand) const { return CardsLeft - CardCount(hand); }
};
