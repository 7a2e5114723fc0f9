#pragma once
// What the window tests and their zenshot pictures share: a desk like the user interface's (cards
// it can draw, the display settings published, three plain players with names), and fixed deals
// played to a known point. Free of the test framework, so that zenshot can use it.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/mRecord.h"
#include "tests/support/deal_driver.h"
#include "tests/support/settings_desk.h"
#include "ui/Mlangua.h"
#include "ui/znCards.h"
#include "ui/znUtils.h"

class tUiDesk : public tSettingsDesk {
 public:
  tUiDesk() : tSettingsDesk(TZenCard::Create) {
    SeatPlainPlayers(*this);
    NewGame();
    GameLimit = 20;
    WestPlayer().Ident = "Робот";
    EastPlayer().Ident = "Студент";
    SouthPlayer().Ident = "Иван";
  }
  ~tUiDesk() override { EndControllers(); }
};

// Whether every byte of part stands in whole, in order.
inline bool KeepsInOrder(std::string_view whole, std::string_view part) {
  std::size_t at = 0;
  for (char byte : part) {
    at = whole.find(byte, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

// Cards by name, separated by blanks; a name that is no card raises.
inline tCardSet CardsNamed(std::string_view names) {
  std::istringstream words{std::string(names)};
  tCardSet set = 0;
  for (std::string name; words >> name;) {
    const iCard card = CardByName(name);
    if (card == NoCard) throw std::invalid_argument("no card \"" + name + "\"");
    set |= CardBit(card);
  }
  return set;
}

// The deal step of the controller: the hands of E, S and W laid out, the auction begun.
inline void LayDeal(tCardDesk& desk, const char* east, const char* south, const char* west) {
  if (desk.Stage != dsDeal) desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = {CardsNamed(east), CardsNamed(south), CardsNamed(west)};
  desk.NextDeal();
}

inline void Answer(tCardDesk& desk, int code) {
  if (!desk.MakeBid(code))
    throw std::logic_error("refused: " + std::to_string(code) + " " + desk.Referee->Message);
}

// The auction in which the player at the place bids and the others pass; the widow taken and the
// cards named discarded; the contract named and, unless it is a misère, both defenders whist.
inline void Declare(tCardDesk& desk, int place, tBidCode contract, const char* discard) {
  while (desk.Stage == dsAuction) Answer(desk, desk.Point == place ? contract : bcPass);
  desk.Declarer().Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
  if (!desk.ApplyDiscard(CardsNamed(discard))) throw std::logic_error("discard refused");
  Answer(desk, contract);
  while (desk.Stage == dsWhisting) Answer(desk, waWhist);
}

inline void PlayCards(tCardDesk& desk, std::string_view names) {
  std::istringstream cards{std::string(names)};
  for (std::string card; cards >> card;)
    if (!PlayNamed(desk, card.c_str())) throw std::logic_error("card refused: " + card);
}

// Deal 1: all pass; E, the first hand, leads under the two widow cards turned up.
inline void PlayAllPassDeal(tCardDesk& desk) {
  desk.FaceUpWidow = true;
  LayDeal(desk, "c7 c8 c9 c10 cJ cQ cK cA h7 h8", "d7 d8 d9 d10 dJ dQ dK dA h9 h10",
          "s7 s8 s9 s10 sJ sQ sK sA hJ hQ");
  for (int n = 0; n < 3; ++n) Answer(desk, bcPass);
  PlayCards(desk,
            "h7 h9 hJ h8 h10 hQ c7 d7 s7 c8 d8 s8 c9 d9 s9 c10 d10 s10 cJ dJ sJ cQ dQ sQ cK dK sK cA dA sA");
}

// Six spades with the widow hJ hQ, c7 d7 discarded, both defenders whisting: the declarer at the
// place holds the spades, its next player the low clubs and diamonds.
inline void DealSixSpades(tCardDesk& desk, int declarer) {
  const char* hands[3] = {"sA sK sQ sJ s10 s9 hA hK c7 d7", "s7 s8 c8 c9 c10 cJ d8 d9 d10 h7",
                          "cQ cK cA dJ dQ dK dA h8 h9 h10"};
  const char* byPlace[4] = {};
  for (int seat = 0, place = declarer; seat < 3; ++seat, place = desk.NextPlace(place))
    byPlace[place] = hands[seat];
  LayDeal(desk, byPlace[piEast], byPlace[piSouth], byPlace[piWest]);
  Declare(desk, declarer, bcSixSpades, "c7 d7");
}

// Six spades by E with the given tricks played: E takes every one, whether E (the first hand of a
// game) or S (the first hand after one deal) leads.
inline void PlaySixSpades(tCardDesk& desk, int tricks = 10) {
  DealSixSpades(desk, piEast);
  constexpr const char* EastLeads[10] = {"sA s7 h8",   "sK s8 h9", "sQ c8 h10", "sJ c9 cQ", "hA h7 cK",
                                         "s10 c10 cA", "s9 cJ dJ", "hK d8 dQ",  "hQ d9 dK", "hJ d10 dA"};
  constexpr const char* SouthLeads[10] = {"c8 cA s9", "sA s7 h8", "sK s8 h9", "sQ c9 h10", "sJ c10 dJ",
                                          "hA h7 cK", "hK cJ cQ", "hQ d8 dQ", "hJ d9 dK",  "s10 d10 dA"};
  const bool eastLeads = desk.GetFirstHand() == piEast;
  for (int t = 0; t < tricks; ++t) PlayCards(desk, eastLeads ? EastLeads[t] : SouthLeads[t]);
}

// The declarer's claim of every trick, settled: the end of the deal.
inline void SettleDeclarersClaim(tCardDesk& desk, int tricks) {
  desk.ClaimPlayer = desk.Declarer().Number;
  desk.ClaimTricks = tricks;
  desk.ClaimSettled = true;
  desk.SetStage(dsEndOfDeal);
}

// A misère by E, who holds no hearts and discards the widow's two clubs: S takes the first trick
// and leads clubs, which E cannot follow; the given tricks played.
inline void PlayOpenMisere(tCardDesk& desk, int tricks = 2) {
  LayDeal(desk, "s7 s8 s9 s10 sJ d7 d8 d9 d10 dJ", "sA sK cA cK cQ dA dK hA hK hQ",
          "sQ cJ c10 c9 dQ hJ h10 h9 h8 h7");
  Declare(desk, piEast, bcMisere, "c7 c8");
  constexpr const char* Tricks[3] = {"s7 sA sQ", "cA c9 dJ", "hA h7 sJ"};
  for (int t = 0; t < tricks; ++t) PlayCards(desk, Tricks[t]);
}

// The game's deals described where the recorder keeps them.
inline void KeepDealDescriptions(tCardDesk& desk) {
  dynamic_cast<mRecord::tRecorder&>(*desk.Recorder).LogKey = "Users\\UserShot";
}

// The history's two deals: all pass, then six spades by E claimed after five tricks, described where
// the recorder keeps them.
inline void PlayAllPassThenClaimedSixSpades(tCardDesk& desk) {
  KeepDealDescriptions(desk);
  PlayAllPassDeal(desk);
  PlaySixSpades(desk, 5);
  SettleDeclarersClaim(desk, 10);
}

// "leningrad", "sochi" or "rostov"; another name raises.
inline iGameStyle StyleNamed(const std::string& name) {
  constexpr const char* Names[] = {"leningrad", "sochi", "rostov"};
  for (int style = gyLeningrad; style <= gyRostov; ++style)
    if (name == Names[style]) return static_cast<iGameStyle>(style);
  throw std::invalid_argument("style=" + name + ": leningrad, sochi or rostov");
}

inline void UseLanguage(const std::string& language) {
  TLanguager::SetLanguageMode(true);
  TLanguager::SetLanguage(language);
}

// A label's picture and a picture resource of the program (null when there is none), alike for
// comparing.
inline QImage LabelPicture(const QLabel& label) {
  return label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage ResourcePicture(std::string_view name) {
  QImage picture;
  LoadPicture(DecorModule(), picture, name, false);
  return picture.convertToFormat(QImage::Format_RGB32);
}
