#pragma once
// The person, answered by script: every question of the program gets the next scripted answer (or
// a default), and what was asked is kept for the test to check.
#include <QDialog>
#include <QPoint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/mSystem.h"
#include "ui/qtWindows.h"

class tScriptedPerson : public tPersonInterface {
 public:
  std::deque<int> Answers;                    // for message boxes; none left: idOk, or idYes for questions
  std::vector<std::string> Asked;             // every message box text, in order
  std::function<int(QDialog& form)> OnModal;  // none: mrCancel
  std::deque<std::string> Files;              // chosen paths; none left: the choice is cancelled
  std::vector<tFileChoice> Choices;           // every file dialog as the program set it up, in order
  std::function<bool(tZenFont& font, bool scalableOnly)> OnFont;
  int Beeps = 0;
  std::vector<QPoint> PointerMoves;
  std::FILE* Log = nullptr;

  std::function<void(const std::string& text)> OnBox;  // as a box opens, before it is answered
  // Answers a file dialog in place of Files, when set.
  std::function<bool(tFileChoiceKind kind, tFileChoice& choice)> OnFile;

  int MessageBox(const std::string& text, int flags) override {
    Asked.push_back(text);
    if (OnBox) OnBox(text);
    if (Log) std::fprintf(Log, "box: %s\n", text.c_str());
    if (!Answers.empty()) {
      const int answer = Answers.front();
      Answers.pop_front();
      return answer;
    }
    const int buttons = flags & 0x0F;
    return buttons == mbYesNo || buttons == mbYesNoCancel ? idYes : idOk;
  }
  int RunModal(QDialog& form) override { return OnModal ? OnModal(form) : 2; }
  bool ChooseFile(tFileChoiceKind kind, tFileChoice& choice) override {
    Choices.push_back(choice);
    if (OnFile) return OnFile(kind, choice);
    if (Files.empty()) return false;
    choice.FileName = Files.front();
    Files.pop_front();
    return true;
  }
  bool ChooseFont(tZenFont& font, bool scalableOnly) override { return OnFont && OnFont(font, scalableOnly); }
  void Beep() override { ++Beeps; }
  void MovePointer(QPoint global) override { PointerMoves.push_back(global); }
};

// Installs the scripted person for its lifetime.
class tPersonInstaller {
 public:
  explicit tPersonInstaller(tPersonInterface& person) { SetPerson(&person); }
  ~tPersonInstaller() { SetPerson(nullptr); }
  tPersonInstaller(const tPersonInstaller&) = delete;
  tPersonInstaller& operator=(const tPersonInstaller&) = delete;
};
