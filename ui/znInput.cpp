/*
 * Builds a fixed-size dialog around a single line edit and runs it modally, returning the typed
 * text, or nothing when it ends with any result but mrOk.
 */
#include "ui/znInput.h"

#include "ui/Mlangua.h"

TZenInputBox::TZenInputBox() {
  setObjectName("ZenInputBox");
  SetWindowKind(*this, bkDialog);
  setFixedSize(320, 104);
  Prompt = new QLabel(this);
  Prompt->setObjectName("Prompt");
  Prompt->setGeometry(8, 8, 304, 16);
  Edit = new QLineEdit(this);
  Edit->setObjectName("Edit");
  Edit->setGeometry(8, 28, 304, 21);
  btOK = new QPushButton("OK", this);
  btOK->setObjectName("btOK");
  btOK->setGeometry(78, 68, 75, 25);
  btOK->setDefault(true);
  btCancel = new QPushButton(QString::fromUtf8("Отмена"), this);
  btCancel->setObjectName("btCancel");
  btCancel->setGeometry(166, 68, 75, 25);
  connect(btOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  new TLanguager(this, "ZenInputBox", {});
}

std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt) {
  TZenInputBox box;
  box.setWindowTitle(QString::fromStdString(caption));
  box.Prompt->setText(QString::fromStdString(prompt));
  // An empty line confirmed with OK comes back as an empty string, not as nullopt, so a caller can
  // tell it from Cancel and has to handle both.
  if (Person().RunModal(box) != mrOk) return std::nullopt;
  return box.Edit->text().toStdString();
}
