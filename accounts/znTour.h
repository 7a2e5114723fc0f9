#pragma once
// Tournaments: the tournament file (a fixed list of deals or the count of generated ones, its rules,
// opponents, banner lines, pictures and conditions), read whole or header only; the list of installed
// tournaments under the program key; and the player's progress through the fixed deals.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/znUser.h"
#include "engine/znKeys.h"

// Picture slots: 0..3 card backs, 4..7 drawn over the aces of spades, clubs, diamonds and hearts, 8 the
// title screen's background, 9 the score sheet's centre, 10 the table's label, 11 the banner.
constexpr int PictureSlotCount = 12, CardBackSlots = 4, AceFaceSlot = 4, BackgroundSlot = 8, PoolMarkSlot = 9,
              TableLabelSlot = 10, BannerSlot = 11;

// A tournament's options, each allowed unless its rules bit says otherwise.
enum tTourOption : std::uint8_t { toRandomDealOrder, toPostponing };

enum tPictureKind : std::uint8_t { pkEmpty, pkBitmap, pkIcon, pkGif, pkJpeg };

// A picture as the file carries it. The user interface decodes it, and allocates at most
// MaxDecodedPictureBytes for it: the file is outside input, its picture headers may claim any size.
struct tTourPicture {
  tPictureKind Kind = pkEmpty;
  std::string Bytes;
};
constexpr std::size_t MaxDecodedPictureBytes = std::size_t(64) << 20;

// The file's versions, by the end of its 16-byte magic "ZentavelTOUR_1.0".
inline constexpr std::array<std::string_view, 3> TourVersions = {"1.0", "1.1", "2.0"};
inline constexpr std::string_view TourMagicStem = "ZentavelTOUR_";

// One fixed deal: three rotations of five 32-bit words, for seats 1 (E), 2 (S), 3 (W). Word 0's low
// byte is the deal kind (iSharpness, sMixed included), words 1..4 the preset cards of the three hands
// and the widow in the dealer's order.
constexpr int RoundWords = 15;
constexpr std::size_t RoundBytes = 4 * RoundWords;
using tRoundWords = std::array<std::uint32_t, RoundWords>;

// Everything a tournament file holds, as it is read: built aside, so that a damaged file changes
// nothing. A header read has no rounds, no conditions and of the pictures only the banner.
struct tTournamentImage {
  std::string Title;    // the name, optionally followed by "|" and any text
  std::string Version;  // of TourVersions
  std::string WebAddress;
  std::array<std::string, 2> OpponentName;
  std::vector<std::string> RunText;  // the banner lines
  // As in RulesRecord, but bytes 0..3 hold GameStyle, LeftPType, RightPType and the option bits
  // (bits 0-1 JumpBid; 4 set: no postponing, option 1; 5 set: no random deal order, option 0; bit 6
  // AutoWhistControl; 7 AllowBelieving), and byte 35 the DeskFlags bits 0x01 and 0x08.
  RulesRecord Rules{};
  bool Generated = false;
  int GeneratedDealCount = 0;
  std::vector<tRoundWords> Rounds;
  // Bits 0-15 the background shift in pixels, 19 background centred, 22 set: the shift is vertical,
  // 24-31 the background's stretch mode.
  std::uint32_t Layout = 0;
  std::array<tTourPicture, PictureSlotCount> Pictures;
  std::optional<std::string> Conditions;  // Windows-1251 text
};

// The deciphered bytes of a file. Every length and count is checked against the bytes that remain
// before it is used; a wrong magic raises tMessageError "Неверный файл турнира", any other fault
// "Неверный файл турнира: " and what is wrong, in the interface's language. A full read also closes
// the gaps between the card backs.
tTournamentImage ReadTournamentImage(std::string_view plain, bool full);

// Which fixed deals have still to be played from which seat: deal i (0-based) uses byte i div 2, its
// high nibble when i is even, its low one when odd; in the nibble 4 is seat 1 (E), 2 seat 2 (S), 1 seat
// 3 (W). A set bit: not yet played.
class tTourProgress {
 public:
  explicit tTourProgress(int rounds);  // every deal unplayed
  static std::size_t SizeFor(int rounds) { return std::size_t(rounds) / 2 + 1; }

  std::vector<std::uint8_t> Bytes;

  bool IsUnplayed(int deal, int seat) const;
  void MarkPlayed(int deal, int seat);
};

class TTournament;

class TTourRound {
 public:
  TTourRound(TTournament& tournament, const tRoundWords& words) : Tournament(tournament), Words(words) {}

  TTournament& Tournament;
  tRoundWords Words;

  // The hands of seats 1, 2, 3 from the rotation of the seat (1..3), completed by the tournament's
  // dealer around the presets.
  std::array<tCardSet, 3> DealForSeat(int seat) const;
};

class TTournament : public tAccountTournament {
 public:
  TTournament();
  ~TTournament() override;
  TTournament(const TTournament&) = delete;
  TTournament& operator=(const TTournament&) = delete;

  std::string FilePath;
  std::string Name;
  std::string Title;
  std::string Version;
  std::string WebAddress;
  RulesRecord Rules{};
  std::vector<std::string> RunText;
  std::array<std::string, 2> OpponentName;
  std::array<tTourPicture, PictureSlotCount> Pictures;
  std::optional<std::string> Conditions;
  std::uint32_t Layout = 0;
  std::optional<tTourProgress> Progress;
  tRandomDealer Dealer;
  bool Generated = false;
  int GeneratedDealCount = 0;
  std::vector<std::unique_ptr<TTourRound>> Rounds;
  // The cipher key of the file; the program's own unless a test or the probe sets another.
  std::int32_t FileKey = TournamentFileKey;
  // Why the last load failed; empty after a load that succeeded.
  std::string LoadError;

  // With a desk, starts preparing the deals of a generated tournament; with none, stops. Nothing here.
  virtual void StartGenerator(tCardDesk* desk) { (void)desk; }
  void LoadProgress(std::string_view key) override;
  void SaveProgress(std::string_view key) override;
  // The next deal for the seat (1 E, 2 S, 3 W) to play first: its hands for seats 1, 2, 3 and its
  // ident. Here the fixed deals: false when the seat has played them all.
  virtual bool NextTournamentDeal(tCardDesk* desk, int seat, std::string& ident,
                                  std::array<tCardSet, 3>& hands);

  // False, every field as it was and LoadError set, when the file is missing, unreadable or damaged.
  bool LoadTournamentFile(const std::filesystem::path& path, bool full);
  bool LoadHeader(const std::filesystem::path& path);  // on success FilePath := path
  bool LoadComplete() { return LoadTournamentFile(FilePath, true); }
  // The tournament of that name under "Tournaments"; with readHeader its header is loaded, without
  // only the file's presence is checked.
  bool OpenInstalled(std::string_view name, bool readHeader);
  // Takes over what a read gave: a header read keeps the pictures of slots 0..10.
  void Assign(tTournamentImage image, bool full);
  // Frees the pictures of slots 0..10 and the conditions; the banner stays.
  void ReleaseDetails();

  const tTourPicture& Picture(int slot) const { return Pictures.at(slot); }
  int CardBackCount() const;
  const std::string& GetOpponentName(int i) const { return OpponentName.at(i); }
  bool HasConditions() const { return Conditions.has_value(); }
  // The conditions' lines (UTF-8); none without conditions.
  std::vector<std::string> GetConditions() const;
  int DealCount() const { return Generated ? GeneratedDealCount : static_cast<int>(Rounds.size()); }
  // n is a tTourOption.
  bool AllowsOption(int n) const { return (Rules[3] >> (5 - n) & 1) == 0; }
  std::size_t ProgressSize() const { return tTourProgress::SizeFor(static_cast<int>(Rounds.size())); }
  void ResetProgress() override;
  void FreeProgress() { Progress.reset(); }
  // The key of the results card's control code.
  std::uint32_t ResultCheckCode() const;

  int BackgroundStretch() const { return static_cast<int>(Layout >> 24); }
  bool BackgroundCentered() const { return (Layout >> 19 & 1) != 0; }
  // Axis 0 vertical, 1 horizontal; 0 for the axis that the shift does not run along.
  int BackgroundShift(int axis) const;

  // tAccountTournament
  std::string TournamentName() const override { return Name; }
  std::string TournamentPath() const override { return FilePath; }
  RulesRecord TournamentRules() const override { return Rules; }
  int TournamentDealCount() const override { return DealCount(); }
  bool IsGenerated() const override { return Generated; }
};

// "E", "S" or "W" for seats 1, 2, 3.
std::string_view SeatLetter(int seat);

// The installed tournaments, in the order of their "Tournaments" values.
using tTournamentList = std::vector<std::unique_ptr<TTournament>>;
tTournamentList& InstalledTournaments();
using tTournamentClass = std::unique_ptr<TTournament> (*)();
// Fills the list anew with one object of the class per value whose header loads; the others are
// left out without a message.
void LoadInstalledTournaments(tTournamentClass make);
// None outside the list.
TTournament* GetInstalledTournament(int i);
