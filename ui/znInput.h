#pragma once
// The input box: one line of text asked for under a caption and a prompt, as the account operations
// ask for a new name.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "ui/znUtils.h"

class TZenInputBox : public tZenForm {
  Q_OBJECT
 public:
  TZenInputBox();

  QLabel* Prompt;
  QLineEdit* Edit;
  QPushButton *btOK, *btCancel;
};

// The box with the caption and the prompt as given (already translated), starting empty, shown
// through the person's interface: the typed text, nothing for Cancel.
std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt);
