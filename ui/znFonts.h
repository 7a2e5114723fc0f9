#pragma once
// The font settings tool, run alone by "/fonts": the four fonts of the program (table captions,
// score sheet, dialogs, printing) picked on four sample pages and stored for the game's next start.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "ui/mControl.h"
#include "ui/znPool.h"
#include "ui/znUtils.h"

// A sample page's group box: the font it shows, and the size that font keeps whatever is chosen.
class TFontSample : public QGroupBox {
  Q_OBJECT
 public:
  TFontSample(const char* name, int fixedSize, QWidget* parent);

  const tZenFont& SampleFont() const { return Font; }
  void SetSampleFont(const tZenFont& font);
  int Tag;  // points; 0: the chosen size stays

 private:
  tZenFont Font;
};

class TZentavelFonts : public tZenForm {
  Q_OBJECT
 public:
  TZentavelFonts();

  QLabel *Image1, *Label1, *Label2, *Label3;
  QTabWidget* NB;
  TFontSample *SampleD, *SampleN, *SampleP, *SampleR;  // pages 0 to 3
  QLabel *ABC1, *ABC3;
  TPaintBox *FirstI, *DeclarI, *ActiveI, *PB_R;
  TPoolBox* PB_P;
  QPushButton *Button1, *Button2, *Button3;

  // The sample of the active page.
  TFontSample& ActiveSample() const;
  void Button2Click();
  void Button1Click();
  void Button3Click();

 private:
  void FirstIPaint(TPaintBox& box, QPainter& canvas);
  void PB_RPaint(TPaintBox& box, QPainter& canvas);
  void SetOwnFont(const tZenFont& font);
};
