#pragma once
// The program's one multiple-choice question: a small modal window with one page per question, a
// few radio buttons and OK.
#include <QRadioButton>
#include <QStackedWidget>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/znUtils.h"

class QPushButton;

// The pages, in the order of the notebook.
enum tQueryPage : std::uint8_t { qpReport, qpExit, qpGameOver, qpClose, qpOverRound, qpTourExit };
constexpr int QueryPageCount = 6;

class TZentavelQuery : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelQuery(QWidget* parent = nullptr);

  QStackedWidget* Notebook;
  QPushButton* bt;
  std::int32_t Result = 0;

  // The page's radio buttons in their order on screen; each carries its tag.
  std::vector<QRadioButton*> Choices(int page) const;
  static int Tag(const QRadioButton& button);

  void RadioButton2Click(const QRadioButton& button);
  void btClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
};

// What a question closed by a signal answers: none of its answers. Its caller changes nothing that
// any of them would change; the program is ending.
constexpr std::int32_t NoChoice = -1;
// Shows the page modally and returns the tag of the chosen button (0 on a page without buttons), or
// NoChoice when the program is ending. Over the main form, the window stands centred across it and
// at two thirds of its height.
std::int32_t AskChoice(int page, std::string_view caption = {});
// The query window that is open, or none; the message hook keeps it in front.
TZentavelQuery* OpenQuery();
