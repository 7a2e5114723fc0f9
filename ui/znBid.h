#pragma once
// The bidding windows: when the person answers in the auction, names the contract or answers in
// whisting, the window of the chosen style offers only the answers the referee allows and hands the
// chosen one to the desk. The base with its focus frame, the registry of styles, the speed button
// the styles share, and the simple style: a list of answers.
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "engine/mDesk.h"
#include "ui/znUtils.h"

class QFrame;
class QListWidget;

// The keys the windows take, as the main window passes them (Space already turned into Enter).
constexpr int vkReturn = 13, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40;

// A code above 103 never counts as allowed.
bool IsAllowed(const tBidSet& allowed, int code);

// A button that never takes the keyboard focus, with the hand cursor and the code it gives as Tag.
class TSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TSpeedButton(QWidget* parent, const QString& caption = {});

  int Tag = 0;
  // Drawn over the button's face in place of a caption.
  std::function<void(TSpeedButton& button, QPainter& canvas)> PaintFace;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
// The face of a bid button: the term text of its Tag, the suit as a picture.
void PaintTermFace(TSpeedButton& button, QPainter& canvas);

class TZenBidForm : public tZenForm {
  Q_OBJECT
 public:
  explicit TZenBidForm(QWidget* owner = nullptr);

  tCardDesk* Desk = nullptr;  // set by the UI desk right after creating the window; not owned

  virtual void ShowBids(const tBidSet& allowed, int proposed) = 0;
  virtual void ShowContracts(const tBidSet& allowed, int code) = 0;
  virtual void ShowWhists(const tBidSet& allowed, int proposed) = 0;
  // A key of the main window's while the person answers; true when the window took it.
  virtual bool KeyPress(int key);
  virtual void Confirm() = 0;
  virtual bool SelectBid(int code);
  // The pointer onto the focused control.
  virtual void CursorToFocus();

  // The caption whole: a window too narrow for it grows, its controls kept in the middle; only one
  // wider than the screen is cut.
  void ShowCaption(const std::string& caption);

  QWidget* FocusControl() const { return Focused; }
  // The dotted frame around the control, 4 pixels inside it; none hides it.
  void SetFocusControl(QWidget* control);
  QWidget& FocusFrame() const { return *Frame; }
  // What the window answers now: the auction, the contract or the whisting.
  tDeskStage AskedStage() const { return Asked; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The answer goes to the desk, which checks it with the referee.
  void AnswerDesk(int code);

  tDeskStage Asked = dsAuction;

 private:
  QWidget* Frame = nullptr;
  QWidget* Focused = nullptr;
  int DesignedWidth = 0;  // the style's own width, before a caption widened it
};

// The registry of bidding styles: BidStyle indexes it, so an entry never moves.
using tBidFormClass = std::function<TZenBidForm*(QWidget* owner)>;
void RegisterBidStyle(const std::string& name, tBidFormClass create);
std::vector<std::string> BidStyleNames();
// A stored index beyond the registry gives the last style. The owner, when given, owns the window.
TZenBidForm* CreateBidForm(QWidget* owner, int style);

// Style 2, "Зентавель Интернет Клуб": the answers in a list and one button.
class TZenSimpleBid : public TZenBidForm {
  Q_OBJECT
 public:
  explicit TZenSimpleBid(QWidget* owner = nullptr);

  void ShowBids(const tBidSet& allowed, int proposed) override;
  void ShowContracts(const tBidSet& allowed, int code) override;
  void ShowWhists(const tBidSet& allowed, int proposed) override;
  bool KeyPress(int key) override;
  void Confirm() override;
  bool SelectBid(int code) override;

  void Button1Click();
  // The code of each item, in the list's order.
  std::vector<int> ListedCodes() const;
  int SelectedCode() const;

  QFrame* Panel2 = nullptr;
  QListWidget* Bids = nullptr;
  TSpeedButton* Button1 = nullptr;

 private:
  void Fill(const tBidSet& allowed, int proposed);
};
