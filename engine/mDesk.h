#pragma once
// The card table of one game: its 32 cards, six places with their players, the referee, the
// recorder and the predictor, the conventions as plain fields, and the stages of a deal.
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/mProto.h"
#include "platform/pClock.h"

class tCardDesk;
class tPlace;
class tPlayer;
class tDealController;
class tLookOver;

// A set of bid, contract or whisting codes 0..103.
using tBidSet = std::bitset<104>;

// Something on screen that shows a part of the desk; repainted when the part changes.
class tDeskView {
 public:
  virtual ~tDeskView() = default;
  virtual void Repaint() = 0;
};

// One card of the desk. The user interface derives the card it draws.
class tCard : public tComponent {
 public:
  tCard(tCardDesk& desk, iCard code);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  tCardDesk& Desk;
  const iCard Code;
  tPlaceIndex PlaceIndex = piNorth;  // where the card lies
  tPlayerNumber Owner = 0;           // whose card it is
  int Left = 0, Top = 0;
  bool Visible = false;

  int Suit() const { return CardSuit(Code); }
  int Rank() const { return CardRank(Code); }
  std::string CardName() const { return TermText(tmCard, Code); }

  virtual void SetPosition(int left, int top);  // also shows the card
  virtual void SetVisible(bool visible);
  virtual void DrawOn() {}
  virtual void Repaint() {}
  void Click();

  void MoveTo(tPlaceIndex place);
  void SetOwner(tPlayerNumber owner);
  void SetSelected(bool selected);
  void SetHinted(bool hinted);
  void SetHighlighted(bool highlighted);
  tPlace& Place() const;
  tPlayer* Player() const;
};
using tCardFactory = std::unique_ptr<tCard> (*)(tCardDesk& desk, iCard code);

enum tComponentKind : std::uint8_t { ckNone, ckPlace, ckPlayer, ckReferee, ckDeskState, ckRecorder };

class tDeskComponent : public tComponent {
 public:
  tDeskComponent(tCardDesk& desk, tComponentKind kind) : Desk(desk), Kind(kind) {}
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  tCardDesk& Desk;
  const tComponentKind Kind;
  tDeskView* View = nullptr;
  std::string Ident;
  bool Changed = false;

  virtual std::string GetIdent() const { return Ident; }
  virtual void Invalidate() { Changed = true; }
  // Reports the change at once outside nested updates; inside them the outermost end reports it.
  void NotifyChanged();
};

class tCardHolder : public tDeskComponent {
 public:
  using tDeskComponent::tDeskComponent;
  tCardSet CardSet = 0;

  int CardCount() const { return ::CardCount(CardSet); }
  int SuitCount(int suit) const { return SuitLength(CardSet, suit); }
  tCard& CardAt(int n) const;  // the card at NthHighestCard(CardSet, n)
  void TakeCards(tCardSet cards);

 protected:
  virtual void TakeCard(tCard& card) = 0;
};

// A place's score entries, in two index spaces. By kind (ScoreValue, ScoreText; captioned
// TermText(tmColumn, kind)), the deal just settled: its pool, mountain, whists written on both
// neighbours, its result in whists (the widow bonus included), the whole game's result worked out
// from the columns, and the widow bonus alone. By column (ColumnValue, ScoreColumns), the sheet's
// running totals as written: pool, mountain, whists on the next place, whists on the previous one.
enum tScoreKind : std::uint8_t { skPool, skMountain, skWhists, skDealResult, skGameResult, skWidowBonus };
constexpr int DealScoreKinds = 4;  // skPool .. skDealResult: a deal's rows
enum tScoreColumn : std::uint8_t { scPool, scMountain, scWhistsOnNext, scWhistsOnPrev };
constexpr int ScoreColumnCount = 4;

class tPlace : public tCardHolder {
 public:
  tPlace(tCardDesk& desk, tPlaceIndex index);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  const tPlaceIndex Index;
  bool FaceDown = false;
  bool IsDummy = false;                                    // the Gusarik dummy's place
  std::array<std::string, ScoreColumnCount> ScoreColumns;  // by tScoreColumn

  tPlayer* Player() const { return Seated.get(); }
  void Invalidate() override;  // recomputes CardSet from the cards
  virtual void SetPlayer(std::unique_ptr<tPlayer> player);
  void SetFaceDown(bool faceDown);
  void UpdateFaceDown();
  bool IsOpenHand() const;
  bool CardsVisible() const;
  tCardSet DealtCards() const;
  int ScoreValue(int kind) const;
  std::string ScoreText(int kind) const;
  std::string ColumnText(int column) const;
  int ColumnValue(int column) const;
  float NormalizedResult() const;

 protected:
  void TakeCard(tCard& card) override;

 private:
  friend class tCardDesk;  // SetPlaceAt moves the player to a new place
  std::unique_ptr<tPlayer> Seated;
};

class tPlayer : public tCardHolder {
 public:
  explicit tPlayer(tCardDesk& desk);
  ~tPlayer() override;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  tPlace* Place = nullptr;
  tPlayerNumber Number = 0;
  bool Interactive = true;
  int PaceAverage = 2000;  // milliseconds

  std::string GetIdent() const override;
  void Invalidate() override;  // recomputes CardSet from the cards' owners

  virtual int Level() const { return 4; }
  virtual double Rating(int index) const;
  virtual void ClearScores();
  virtual void BiddingStarted() {}
  virtual void WhistingStarted() {}
  virtual void PlayStarted() {}
  virtual void DealEnded() {}
  // Default decisions: replay the recorded deal, else a plain legal answer.
  virtual tBidCode Bid();
  virtual tCardSet Discard();
  virtual tBidCode Contract();
  virtual tWhistAnswer Whist();
  virtual iCard Turn();
  // Whether this player accepts the claim of another, by an open-hand check.
  virtual bool AcceptClaim(tPlayer& claimer, int tricks);
  // Milliseconds to wait before a computer's card, so that it takes about its running average.
  int PacingDelay(int elapsed);

  tCardSet Hand() const;
  tCardSet LegalCards() const;
  tPlayer& NextPlayer() const;
  tPlayer& PrevPlayer() const;
  tPlayer& Declarer() const;
  tPlayer& Partner() const;
  int SeatFromDeclarer() const;
  tPlayerRole Role() const;
  bool IsInteractive() const;
  bool MayJumpBid() const;
  tBidCode LastBid() const;
  tBidCode LastNonPassBid() const;
  tWhistAnswer WhistAnswer() const;
  tPlayer* TrickLeader() const;
  int TrickNumber() const;
  int TricksWon() const;
  int TricksCounted() const;
  bool HasCardOnTable() const;
  tCardSet VisibleCardsOf(const tPlayer& other) const;
  int Score(int column) const;
  tCardSet DealCardSet() const;

  void AddScore(int column, int delta);
  void CloseScoreEntries();

  // Claims: the tricks the declarer (in all-pass the claimer) ends the deal with.
  bool CanClaim(int tricks) const;
  void OfferClaim(int tricks);
  void AnnounceClaim(int tricks);
  bool Claim(int tricks);
  bool ClaimAccepted(int tricks);

 protected:
  void TakeCard(tCard& card) override;
};

// The part reported changed whenever a desk-wide value changes.
class tDeskState : public tDeskComponent {
 public:
  explicit tDeskState(tCardDesk& desk) : tDeskComponent(desk, ckDeskState) {}
};

// The roster of player kinds: display names with the class that plays them.
class tPlayerList {
 public:
  struct tEntry {
    std::string Name;
    tPlayerFactory Create;
  };
  void AddPlayerKind(std::string name, tPlayerFactory create);
  // An entry outside the roster means its last one.
  std::unique_ptr<tPlayer> CreatePlayer(int entry, tCardDesk& desk, bool interactive) const;
  const std::vector<tEntry>& Entries() const { return Kinds; }

 private:
  std::vector<tEntry> Kinds;
};
tPlayerList& PlayerList();

// The settlement of one deal for one player.
struct ScoreRecord {
  std::int32_t Pool = 0;
  std::int32_t Mountain = 0;
  std::int32_t WhistsOnNext = 0;
  std::int32_t WhistsOnPrev = 0;
  std::int32_t WidowBonus = 0;
  std::int32_t Result = 0;  // rounded, with zero sum over the three records
  double ResultValue = 0;   // before rounding
};
using tScoreRecords = std::array<ScoreRecord, 3>;  // declarer, first whister, second whister

class tReferee : public tDeskComponent {
 public:
  explicit tReferee(tCardDesk& desk) : tDeskComponent(desk, ckReferee) {}
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  bool SettledMark = false;
  std::int32_t DealPoints = 0;
  std::string Message;

  virtual bool ValidateStage(tDeskStage stage) = 0;
  virtual void EnterStage() = 0;
  virtual bool IsBidAllowed(tBidCode code) = 0;
  virtual tBidSet GetAllowedBids() = 0;
  virtual void NextBidder() = 0;
  virtual tBidSet GetContractSet() = 0;
  virtual void AfterContract() = 0;
  virtual tBidSet GetAllowedWhists() = 0;
  virtual bool IsWhistAllowed(tWhistAnswer answer) = 0;
  virtual void NextWhister() = 0;
  virtual bool IsTurnAllowed(iCard card) = 0;
  virtual void TrickDone() = 0;
  virtual void EndOfDeal() = 0;
  virtual int LeaderPlace() = 0;
  virtual void Score(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount,
                     int declarerTricks, int firstTricks, int secondTricks, tScoreRecords& records) = 0;
  virtual double ScoreValue(int place, int kind) = 0;
  virtual std::string ScoreText(int place, int kind) = 0;
  virtual float AveragePrice() = 0;

  bool ContractAllowed(tBidCode code);
  bool CheckDiscard(tCardSet discard);
  tBidCode LowestAllowedBid();
  int ProgressionFactor(int raspasCount) const;
  bool PlayBegun() const;
  int DeclarerResult() const;
  int Undertricks() const { return std::max(0, -DeclarerResult()); }
};

class tRecorder : public tDeskComponent {
 public:
  explicit tRecorder(tCardDesk& desk) : tDeskComponent(desk, ckRecorder) {}
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  std::array<tCardSet, 3> PreparedHands{};  // of places 1, 2, 3, before a deal is laid out
  std::int32_t DealNumber = 0;
  std::int32_t Position = 0;  // index of the last applied entry
  std::int32_t Count = 0;     // entries in the log

  virtual void GoTo(int position) = 0;
  virtual std::string EntryText(int index) = 0;
  virtual tCardSet LoggedDiscard() = 0;
  virtual tCardSet WidowSet() = 0;
  virtual tCardSet DealtHand(int place) = 0;
  virtual void Clear() = 0;
  // The code of the move at the desk's stage; the deal's entry takes none and is read from the desk.
  virtual void LogMove(int code) = 0;
  static constexpr int NoMoveCode = 255;
  // A finished trick and the end of the deal are read from the desk too; their codes carry nothing.
  static constexpr int TrickEndCode = 0, DealEndCode = 0;
  virtual int CountLastStage(tDeskStage stage) = 0;
  virtual tBidCode LastAnswer(tPlayerNumber player, bool skipPasses, int group) = 0;
  virtual tWhistAnswer WhistAnswerOf(tPlayerNumber player) = 0;
  virtual tBidCode LastBid() = 0;
  virtual tPlayerNumber HighBidder() = 0;
  virtual int PlayedCardCount() = 0;
  virtual bool IsOpenWhist() = 0;
  virtual bool GetTrick(int index, tPackedTrick& trick) = 0;
  virtual tCardSet TrickCardSet(int index) = 0;
  virtual int NextLoggedCode() = 0;
  virtual tCardSet NextLoggedDiscard() = 0;
  virtual void SaveToStream(std::string& stream) = 0;
  virtual bool LoadFromStream(std::string_view stream) = 0;
  virtual bool CanUndo() = 0;
  virtual void TakeBack() = 0;
  virtual void RestartPlay() = 0;
};

// A packed prediction: byte 0 the tricks of the asking player (the declarer), byte 1 those of its
// next player, byte 2 those of its previous player, byte 3 zero. 0 means nothing was evaluated.
using tPackedResult = std::uint32_t;

class tPredictor : public tComponent {
 public:
  explicit tPredictor(tCardDesk& desk);
  ~tPredictor() override;
  tCardDesk& Desk;

  // The open-hand search of the deal being played: seat 0 is the declarer, or in all-pass player 1;
  // seats 1 and 2 its next and previous players. Each thread gets its own (a search belongs to the
  // thread that made it, and is cancelled with it), made on its first use and made again when the
  // contract or the hands are no longer those it was made for.
  tLookOver& GetLook();

  // The all-hands-open forecasts of the dealt deal; players are numbers 1..3. The working class
  // lives in mPredict. This base, which a desk falls back on when none is entered, answers
  // "nothing could be evaluated" everywhere: result 0, false, pass, no cards, -10000.
  virtual tPackedResult PredictTricks(tBidCode contract, tPlayerNumber player, bool allCandidates);
  virtual bool ContractMakes(tBidCode contract, tPlayerNumber player);
  virtual bool PredictResult(tBidCode contract, tPlayerNumber player);
  virtual tBidCode BestContract(tPlayerNumber player, bool allowMisere);
  virtual tCardSet BestDiscard(tBidCode contract, tPlayerNumber player);
  // The settlement of the outcome for player; first or second answer 0: the modelled answer.
  virtual double ExpectedScore(tBidCode contract, tWhistAnswer first, tPackedResult& result,
                               tPlayerNumber player, tPlayerNumber declarer, tWhistAnswer second);

 private:
  // What a search was made for: its thread, the contract and the hands of seats 0, 1, 2.
  struct tLookFor {
    std::thread::id Thread;
    tBidCode Contract = 0;
    bool Gusarik = false;
    std::array<tCardSet, 3> Hands{};
    bool operator==(const tLookFor&) const = default;
  };
  std::vector<std::pair<tLookFor, std::unique_ptr<tLookOver>>> Looks;
};

// The classes a desk makes its parts of; each working unit enters its own at program start.
struct tDeskClasses {
  std::unique_ptr<tReferee> (*StandardReferee)(tCardDesk&) = nullptr;
  std::unique_ptr<tReferee> (*GusarikReferee)(tCardDesk&) = nullptr;
  std::unique_ptr<tRecorder> (*Recorder)(tCardDesk&) = nullptr;
  std::unique_ptr<tPredictor> (*Predictor)(tCardDesk&) = nullptr;
};
tDeskClasses& DeskClasses();

class tCardDesk : public tProtoDesk {
 public:
  tCardDesk(tComponent* owner, tCardFactory cardClass);
  ~tCardDesk() override;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // Parts
  std::array<std::unique_ptr<tCard>, 32> Cards;
  std::array<std::unique_ptr<tPlace>, PlaceCount> Places;
  std::array<tPlayer*, SeatCount> Players{};  // by player number
  std::unique_ptr<tReferee> Referee;
  std::unique_ptr<tRecorder> Recorder;
  std::unique_ptr<tPredictor> PredictorPart;  // none until first asked
  std::unique_ptr<tDeskState> DeskState;
  tRandomizer PlayRandomizer;
  tRandomDealer Dealer;

  tCard* HighlightedCard = nullptr;
  std::int32_t UpdateDepth = 0;
  iGameStyle GameStyle = gySochi;
  int Point = piNorth;  // the place of the player who acts now
  tCardSet SelectedCards = 0, HintedCards = 0;
  tDateTime StartTime = 0;
  std::int32_t TournamentPoints = 0;
  std::int32_t RaspasCount = 0;
  std::int32_t DealCount = 0;
  bool Settled = false;

  // The conventions.
  bool Stalingrad = false;
  bool FirstTurnDown = false;
  bool FaceUpWidow = false;
  iJumpBid JumpBid = jbYes;
  bool MisereStop = false;
  bool WhistPassHalfAllowed = false;
  bool CheckedOnly10 = false;
  bool Abandon3Allowed = false;
  bool GentlmanWhist = false;
  bool ResponsibleWhist = false;
  bool CollectiveResponce = false;
  iPenalty Penalty = pnGora1;
  bool RemiseExitAllowed = false;
  iProgression Progression = pNone;
  iRaspasExit RaspasExit = reNormal;
  iGoraDivider GoraDivider = dg2;
  iRaspasSliding RaspasSliding = rsSliding;
  iConsolation Consolation = co10;
  iWidowTrickPrice WidowTrickPrice = wp0;
  bool AceTrick = false;
  bool TwoAceTrick = false;
  bool ZentavelTrick = false;
  bool AceKingTrick = false;
  bool AutoWhistControl = false;
  iSharpness Sharpness = sUniform;
  bool AllowBelieving = false;

  std::atomic<bool> ControllerRunning{false};  // written by the controller threads, old and new
  std::unique_ptr<std::string> Snapshot;       // the deal record held while in analysis
  std::unique_ptr<tDealController> Controller;
  bool InControllerStep = false;  // the main thread runs a step that the controller waits for
  int HaltDepth = 0;              // HaltDecision runs: no decision may start (main thread)
  tPlayerNumber ClaimPlayer = 0;
  std::int32_t ClaimTricks = 0;
  std::atomic<bool> ClaimSettled{false};  // also read by the controller while it waits
  bool Replaying = false;                 // set while the recorder replays: nothing is logged
  std::int32_t PendingRaspasCount = 0;
  int PendingFirstHand = piNorth;
  std::uint8_t FinishFlag = 0;  // 1 the player finishes, 2 a concession; either ends the game after this deal

  // tProtoDesk
  std::int32_t GetDealNumber() const override;
  void SetFirstHand(int place) override;
  int GetFirstHand() const override;
  void SetHandState(iHandState state) override;
  bool GetGusarik() const override;
  tPlayerFactory GetPlayerKind(int entry, std::string& name, std::size_t maxLength) const override;
  tPlayer* GetPlayerAt(int place) const override;
  bool Command(int n) override;
  void SetPlayerKinds(int west, int east, int south) override;
  void StartDemo() override;
  void Continue() override;
  void Resume() override;

  // What the user interface and the generator desk override.
  virtual bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident);
  virtual void ControllerFinished() {}
  virtual void StopController();
  virtual std::string GetUserIdent() const;
  virtual std::string GetGameIdent() const { return {}; }
  virtual std::string GetDealDescription() const;
  virtual void SetSettingsText(std::string_view text);
  virtual void ComponentChanged(tDeskComponent& part);
  virtual void NextDeal();
  virtual void ShowWait(tWaitKind kind) { (void)kind; }
  virtual bool IsTournamentOver() const;
  virtual int ComputerMove();
  virtual tCardSet ComputerDiscard();
  virtual bool HasSetting(std::string_view name) const;
  virtual void RequestBid(int proposed, bool interactive) { (void)proposed, (void)interactive; }
  virtual void RequestTurn(iCard proposed, bool interactive) { (void)proposed, (void)interactive; }
  virtual void StageEntered(tDeskStage stage) { (void)stage; }
  virtual void Pause(int kind);
  virtual void ShowClaimOffer(tPlayer& player) { (void)player; }
  virtual void CardClicked(tCard& card);
  virtual void ShowRefereeMessage(const std::string& text) { (void)text; }
  virtual void NewGame();

  // Access
  tPlace& GetPlace(int index) const { return *Places[index]; }
  tPlace& WestPlace() const { return *Places[piWest]; }
  tPlace& EastPlace() const { return *Places[piEast]; }
  tPlace& SouthPlace() const { return *Places[piSouth]; }
  tPlayer& WestPlayer() const { return *WestPlace().Player(); }
  tPlayer& EastPlayer() const { return *EastPlace().Player(); }
  tPlayer& SouthPlayer() const { return *SouthPlace().Player(); }
  tPlayer& PointPlayer() const { return *Places[Point]->Player(); }
  tPlayer& Player(tPlayerNumber number) const { return *Players[number]; }
  void SetPoint(int place);
  int NextPlace(int place) const;
  void ReplaceRecorder(std::unique_ptr<tRecorder> recorder);
  // Frees the place held at the index and stores the new one, which must be of this desk, made for
  // that index and without a player. The game goes on there: the player seated at the old place,
  // its score columns and the cards that lie there pass to the new one, and every part is reported
  // changed, so that the views show it. A computer thinking at that moment is stopped first.
  void SetPlaceAt(int index, std::unique_ptr<tPlace> place);
  void ReplaceReferee(std::unique_ptr<tReferee> referee);

  // Change reporting
  void BeginUpdate() { ++UpdateDepth; }
  void EndUpdate();
  void ReportChanges(bool force);
  void InvalidateAll();

  // Stage and deal state
  void SetStage(tDeskStage target);
  void SetDeskStageDirect(tDeskStage stage);  // used by the recorder while it replays
  void SetRaspasCount(int count);
  void SetDealCount(int count);
  void SetSettled(bool settled);
  void NotifyStage();
  void UpdateFaceDown();
  void SetSelectedCards(tCardSet cards);
  void SetHintedCards(tCardSet cards);
  void SetHighlightedCard(tCard* card);

  // Deal queries
  tBidCode Contract() const;
  int DeclarerPlace() const;
  tPlayer& Declarer() const;  // player 0 while nobody has bid
  int Trump() const;
  bool IsWidowContract() const;
  bool IsOpenDefence() const;
  tCardSet DiscardedCards() const;
  tPlayer* TrickLeader() const;
  int TrickNumber() const;
  iCard LeadCard() const;
  tPackedTrick CurrentTrick() const;
  tPackedTrick GetTrick(int index) const;
  tPlayer* TrickWinner() const;
  bool IsTrickComplete() const;
  tCard& PickCard(tCardSet cards);
  std::string GetDealIdent() const;
  double ElapsedTime() const;
  void SetElapsedTime(double days);

  // The answer path
  bool MakeBid(int code);
  bool ApplyDiscard(tCardSet discard);
  bool PlayCard(iCard card);

  // Controller
  void StartController();
  // Ends every controller, stopped ones included, and joins their threads. The desk's destructor
  // does so first; a derived desk whose overrides a controller may call does so in its own
  // destructor, before its part of the desk goes.
  void EndControllers();
  void TerminateController();
  bool IsStopped() const;
  int WaitState() const;
  bool CallStudyHandler(int& raspasCount, int& firstHand);
  // The lowest answer the rules allow at the point, taken for a computer whose own answer was
  // refused, so that no question is asked for ever: the lowest allowed bid, contract (never
  // "Вернуть") or whisting code, the lowest legal card; -1 when nothing is allowed.
  int LowestLegalMove();
  // The two lowest of the declarer's twelve cards, the widow still on the table included.
  tCardSet LowestLegalDiscard() const;
  // Runs the call later on the main thread, unless the desk is gone by then.
  void PostToDesk(std::function<void(tCardDesk&)> call) { PostToDesk(Token, std::move(call)); }
  // The desk's life as a weak token, taken on the main thread; a call posted through it after the
  // desk has gone is dropped.
  using tDeskToken = std::weak_ptr<tCardDesk*>;
  tDeskToken LifeToken() const { return Token; }
  static void PostToDesk(tDeskToken token, std::function<void(tCardDesk&)> call);

  // Settings by name
  bool SetSetting(std::string_view name, std::int64_t value);
  std::string GetSettingsText() const;

  // Score sheet
  std::string GetScoreSheet() const;
  void SetScoreSheet(std::string_view text);
  void CloseScoreEntries();

  // Other
  void SetGusarik(bool gusarik);
  tPredictor& Predictor();
  // The declarer's result of one outcome in whists, rounded to a third; a pure function of the
  // outcome and the conventions (the play randomizer stays as it was).
  double Price(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int declarerTricks,
               int firstTricks, int secondTricks);
  int StatisticsKind() const;
  bool IsAnalysis() const { return Snapshot != nullptr; }
  void SetAnalysis(bool analysis);
  bool ClaimsAllowed() const;
  void SettleByClaim();
  void ConcedeDeal();
  void UndoSettlement();
  void RelayCards();
  // Stops the open-hand searches that run in the controller's thread.
  void CancelControllerSearches();
  // Run first by every operation of the main thread that changes what a computer decision reads,
  // or searches with the desk's predictor: a decision under way on a controller's thread is
  // cancelled, its answer dropped, and it is waited for while pending calls run (a decision may be
  // showing a message); no new one starts meanwhile. The controller asks again, on the desk as this
  // thread leaves it. Nothing on a controller's own thread.
  void HaltDecision();
  // The tricks still to come with best play from the current position, by the open-hand search.
  struct tRemainingTricks {
    int Declarer = 0;             // the declarer's side
    std::array<int, 3> BySeat{};  // each seat counted from the declarer (all-pass)
  };
  tRemainingTricks RemainingTricks();
  void NewGameAndContinue();

 private:
  void ReapController();
  void AwaitEnd(tDealController& controller);

  bool Destroying = false;
  std::shared_ptr<tCardDesk*> Token = std::make_shared<tCardDesk*>(this);
  std::vector<std::unique_ptr<tDealController>> Retired;  // stopped, not yet ended
  bool GusarikRules = false;                              // the referee is of the "Гусарик" class
};

// A setting of any published object by name; the default when it has none.
std::int64_t GetSetting(const tObject& object, std::string_view name, std::int64_t deflt = 0);
