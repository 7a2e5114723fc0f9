#pragma once
// What the main window's rooms and the UI desk share.
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <string>

#include "engine/znCipher.h"
#include "ui/znUDesk.h"

// Writes the store now; a write that fails is told, and the game goes on. A failure told before is
// told again when asked.
inline void FlushStore(bool failureAgain = false) {
  CipherReg().FlushAll();
  CipherReg().TellProblems(false, failureAgain);
}

inline QRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

inline const char* GameOverText(const TZenCardDesk& desk) {
  return desk.IsTournament() ? "ТУРНИР ЗАВЕРШЕН" : "ИГРА ОКОНЧЕНА";
}
