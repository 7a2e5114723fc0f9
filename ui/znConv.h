#pragma once
// The conventions and settings dialog: the desk's conventions (the rules of the game) and its
// display settings, bound to the desk's published settings by name; the locks that the rule families
// put on some rule groups; partners, card packs and fonts; and conventions files ("*.cnv").
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/znUser.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"

class QVBoxLayout;
class TCostForm;
class TLanguager;

// Conventions files

constexpr std::string_view ConventionsSection = "ZENTAVEL CONVENTIONS";

// The entries a conventions file holds: every line of the desk's settings text, and TableFlags.
std::vector<std::string> ConventionEntries(const tCardDesk& desk);
// Erases the section and writes the entries sorted by name; false when the file could not be
// written (or, being there, could not be read).
bool WriteConventionsFile(const tCardDesk& desk, const std::filesystem::path& path);

// What the styles of the views number, as their registries hold them; 0: not known, any byte.
struct tSettingLimits {
  int TableStyles = 0, BidStyles = 0;
};
// A conventions file read against a desk: the settings text of the entries the desk takes, in file
// order, and the lines refused (no "name=integer", or a value outside what the setting takes);
// names the desk does not publish are ignored.
struct tConventionsRead {
  std::string Failure;  // the file could not be read; nothing else is set
  bool HasSection = false;
  std::string SettingsText;
  std::vector<std::string> Refused;  // each a message text naming the line
};
tConventionsRead ReadConventionsFile(const std::filesystem::path& path, const tCardDesk& desk,
                                     const tSettingLimits& limits);

// Changes the desk's settings where no computer player is in the middle of a decision: a controller
// whose player thinks is stopped first (its searches cancelled) and started again afterwards, so that
// the decision is taken anew. When the change raises, the settings as they were are put back before
// the error goes on: nothing is half applied.
void ChangeDeskSettings(tCardDesk& desk, const std::function<void()>& change);
// The settings text of the entries, for SetSettingsText.
std::string EntriesText(const std::vector<std::string>& entries);

// A group of radio buttons made from its items; Tag keeps the position the dialog loaded, which a
// locked group returns to. Setting the position does not count as a click.
class TRadioGroup : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
 public:
  TRadioGroup(const char* name, const char* caption, const QStringList& items, QWidget* parent);

  QStringList Items() const;
  void SetItems(const QStringList& items);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Button(int index) const { return Buttons.at(static_cast<std::size_t>(index)); }
  int Tag = 0;
  std::function<void(TRadioGroup&)> OnClick;

 private:
  std::vector<QRadioButton*> Buttons;
};

class TZentavelConventions : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelConventions(QWidget* parent = nullptr);
  ~TZentavelConventions() override;

  // Before a new pool: everything editable; a style chosen loads the account's rules.
  bool EditConventions(tCardDesk& desk, TZenUser* account);
  // During a game: the rules shown, not changed.
  bool ShowConventions(tCardDesk& desk);
  // Only the settings tabs.
  bool EditSettings(tCardDesk& desk);

  void LoadFromDesk(tCardDesk& desk);
  void EnableRulePanels(bool on);
  void ShowRuleTabs(bool on);
  // The computer players' accounts by collective rating, highest first; the one of that kind chosen,
  // else the last. Its kind.
  int FillPlayerCombo(QComboBox& combo, int kind, int ratingKind);
  // The controls to the desk (and the fonts and the log file to their settings).
  void ApplyToDesk();
  void CancelEdits();
  void SaveConventions();
  void LoadConventions();

  // Handlers, as the controls call them; a null sender is a call of the code's own.
  void rGameStyleClick(QObject* sender);
  void RuleGroupClick(TRadioGroup& group);
  void PlayerCountClick(QObject* sender);
  void PartnerClick(QObject* sender);
  void SwapPartners();
  void PackClick(QObject* sender);
  void SplineClick(QObject* sender);
  void BackClick(int back);
  void FontClick(int panel);
  void LogFileClick();
  void HelpClick();
  void GameLimitChanged();
  void TabChange(bool byUser);

  void SetFontString(const std::string& text) override;
  void done(int result) override;

  // The controls that the handlers and the tests reach.
  QTabWidget* P;
  QWidget *pgGeneral, *pgWhist, *pgRaspas, *pgOther, *pgTuning, *pgInterface, *pgDeck, *pgPrices;
  QLineEdit* cGameLimit;
  QLabel* lGameLimit;
  std::array<QRadioButton*, 3> gy;
  QCheckBox* oMMixedConv;
  TRadioGroup* oMGusarik;
  QStackedWidget* PartnerPages;
  QComboBox *rLeftPType, *rRightPType, *xTopPType;
  QLabel* Atten;
  TRadioGroup *rGoraDivider, *rGentlmanWhist, *rResponsibleWhist, *rStalingrad, *rWhistPassHalfAllowed,
      *rCheckedOnly10, *rCollectiveResponce, *rAbandon3Allowed;
  TRadioGroup *rProgression, *rRaspasSliding, *rRaspasExit, *rFaceUpWidow, *rRemiseExitAllowed;
  QStackedWidget* PenaltyPages;
  QComboBox* cPenalty;
  TRadioGroup *oPenaltyG, *oPenaltyW;
  TRadioGroup *rMisereStop, *rFirstTurnDown, *rConsolation, *rWidowTrickPrice;
  std::array<QCheckBox*, 4> WidowTricks;  // rAceTrick, rZentavelTrick, rAceKingTrick, rTwoAceTrick
  TRadioGroup *rSharpness, *rJumpBid, *rAllowBelieving, *rAutoWhistControl, *rDeskDelay, *rAllowBeep,
      *rGameHistory;
  QLabel* LogName;
  QComboBox *cTableStyle, *cBidStyle;
  QCheckBox *oTSpaces, *oTFixed, *oMGradient, *oMDoubleClick, *oMHideHistory, *oMNoShowPool, *oSpline;
  QRadioButton *oRBRB, *oBBRR, *oIncr, *oDecr;
  TColorCell* rDeskDeskColor;
  struct tFontPanel {
    QLabel* Sample;
    QPushButton* Button;
    tZenFont Font;
    int KeptSize;  // points; 0: the chosen size stays
  };
  std::array<tFontPanel, 4> FontPanels;
  QComboBox *bCardsPack, *cCardsSize;
  QWidget* PB;
  QGroupBox* Backs;
  std::array<QWidget*, 4> DB;
  TCostForm* CostForm;
  QStackedWidget* ButtonPages;
  QWidget *DefaultButtons, *ShowButtons;
  QPushButton *btOk, *BitBtn2, *btLoad, *btSave, *BitBtn4, *BitBtn3, *BitBtn5, *btSave1;

  std::vector<std::string> TableStyles, BidStyles;  // the names of the style registries, in order

  tCardDesk* Desk = nullptr;
  TZenUser* Account = nullptr;
  int ChosenBack = 0;
  bool Loading = false;
  std::string LogFileName;  // the game-history file chosen in the dialog

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A control bound by its name to the setting named by the rest of it; a combo box's position is
  // the value only when its name begins with "c".
  struct tBound {
    QWidget* Control;
    std::string Setting;
    bool Positional;
  };
  std::vector<tBound> BoundControls() const;
  // The tabs in their order, and the buttons under them.
  void BuildGeneralPage();
  QGroupBox* BuildPartnersBox(QWidget* parent);
  void BuildWhistPage();
  void BuildRaspasPage();
  void BuildOtherPage();
  void BuildTuningPage();
  void BuildInterfacePage();
  QGroupBox* BuildFontsBox(QWidget* parent);
  void BuildDeckPage();
  void BuildPricesPage();
  void BuildButtons(QVBoxLayout* column);
  // A rule's radio group, its clicks handled by RuleGroupClick.
  TRadioGroup* RuleGroup(const char* name, const char* caption, const QStringList& items, QWidget* parent);
  TRadioGroup* LoggedRuleGroup(const char* name, QWidget* parent);
  struct tCaptured {
    std::vector<std::string> Entries;
    std::array<std::string, 4> Fonts;
    std::string LogFile;
  };
  void Capture(tCardDesk& desk);
  bool RunDialog();
  // Locks the group to its default, or opens it; a choice the lock overrode is kept aside (unless
  // told not to) and comes back when the lock is lifted.
  void ApplyConventionLocks(TRadioGroup& group, std::uint32_t bit, int deflt, int lastAllowed,
                            bool keepChoice = true);
  void XRayWarning(const QComboBox& combo);
  void WidowTrickHandling();
  void FillPackList();
  int ChosenPack() const;
  void TableColourChanged();
  void PaintPreview(QPainter& painter);
  void PaintBack(QPainter& painter, int back);
  void SetTableFlagsBoxes(int tableFlags, int deskFlags);
  int ShowModalFor(tCardDesk& desk);

  tCaptured Captured;
  std::uint32_t LockMask = 0;
  // What the person had chosen in the groups that a lock has set to the style's default, given back
  // when the lock is lifted (two players and back, mixed conventions on and off); the penalty by its
  // position in cPenalty. A load from the desk forgets them: its values are the choices then.
  std::map<const TRadioGroup*, int> KeptChoices;
  std::optional<int> KeptPenalty;
  bool SettingTab = false;
  TLanguager* Languager = nullptr;
};

// The tab the person chose last, over all openings of the dialog.
int& RememberedConventionsTab();
