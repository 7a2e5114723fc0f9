/*
 * Drives the font tuning window through its own controls against a stored set of four font
 * strings, Font1 to Font4. Each test seeds or clears those values, builds the window so that it
 * reads them, picks a page, and clicks Button2 to choose a font. Button1 then saves and Button3
 * cancels. The font chooser is replaced by a scripted callback, and results are compared as font
 * strings, both in the samples and in the store.
 */
#include "ui/znFonts.h"

#include <gtest/gtest.h>

#include "../accounts/account_fixture.h"
#include "qt_app.h"
#include "scripted_person.h"

namespace {

class FontsTool : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
  }
  // The "?" fallback makes a value that was never written differ from any font string.
  static std::string Stored(int n) { return CipherReg().ReadText("", "Font" + std::to_string(n), "?"); }
  static std::string Shows(const TFontSample& sample) { return FontToString(sample.SampleFont()); }

  // Declared before Installed, which takes a reference to it and so must be destroyed first.
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
};

TEST_F(FontsTool, MissingValuesShowTheDefaultsAndADamagedOneIsToldAndShowsItsDefault) {
  // The third field, the size, is not a number, so the whole string gives way to the default of
  // Font2.
  CipherReg().WriteText("", "Font2", "Verdana,204,x,0,0");
  TZentavelFonts tool;
  EXPECT_EQ(Shows(*tool.SampleN), "Times New Roman,204,11,1,-2147483640");
  EXPECT_EQ(Shows(*tool.SampleP), "Arial,204,8,0,-2147483640");
  EXPECT_EQ(Shows(*tool.SampleD), "MS Sans Serif,204,8,0,-2147483640");
  EXPECT_EQ(Shows(*tool.SampleR), "Arial,204,8,0,-2147483640");
  EXPECT_EQ(FontToString(tool.PB_P->SheetFont()), "Arial,204,8,0,-2147483640");
  EXPECT_EQ(FontToString(tool.Font), "Times New Roman,204,11,1,-2147483640");  // the window's own
  // One message for the damaged Font2; the three missing values are silent.
  EXPECT_EQ(Shown.size(), 1u);
  EXPECT_EQ(tool.NB->currentIndex(), 0);
  EXPECT_EQ(tool.windowTitle().toStdString(), "ZENTAVEL: Fonts Tuning - Настройка шрифтов");
  EXPECT_EQ(tool.Label3->text().toStdString(), "v 2.44 08.03.15");
}

TEST_F(FontsTool, DialogsAndLabelsKeepTheirSizesAndTheRestTakeTheChosenOne) {
  // Pages and values are numbered differently: page 0 edits Font3 and page 1 edits Font1. The
  // script always picks 14 points, yet these two store 8 and 11.
  struct {
    int page;
    int value;  // Font1 … Font4
    const char* stored;
    bool scalableOnly;
  } cases[] = {
      {0, 3, "Verdana,204,8,2,255", false},  // dialogs: any face, 8 points
      {1, 1, "Verdana,204,11,2,255", true},  // labels: 11 points
      {2, 2, "Verdana,204,14,2,255", true},
      {3, 4, "Verdana,204,14,2,255", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // Drops what the previous round saved, so the three untouched values must read as defaults.
    Store().DeleteKey("SOFTWARE");
    std::vector<bool> asked;
    // Set anew each round because it captures that round's local list by reference.
    Person.OnFont = [&](tZenFont& font, bool scalableOnly) {
      asked.push_back(scalableOnly);
      font = {"Verdana", 204, 14, fsItalic, 255};
      return true;
    };
    TZentavelFonts tool;
    tool.NB->setCurrentIndex(c.page);
    tool.Button2->click();
    EXPECT_EQ(asked, std::vector<bool>{c.scalableOnly});
    // The chosen font is the window's own only from the labels page, at the chosen size.
    EXPECT_EQ(FontToString(tool.Font),
              c.page == 1 ? "Verdana,204,14,2,255" : "Times New Roman,204,11,1,-2147483640");
    if (c.page == 2) {
      EXPECT_EQ(FontToString(tool.PB_P->SheetFont()), c.stored);
    }
    Shown.clear();
    tool.Button1->click();
    EXPECT_EQ(tool.result(), mrOk);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_EQ(Shown, std::vector<std::string>{
                         "Fonts tuning information is saved.\r\nИнформация по настройке шрифтов сохранена"});
    // Saving writes all four values, the unchanged ones as their defaults.
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(Stored(n), n == c.value ? c.stored : DefaultFontSetting(n)) << "Font" << n;
  }
}

TEST_F(FontsTool, CancelLeavesTheValuesUntouched) {
  // Sizes 9 to 12 tell the values apart: Font2 gets 10.
  for (int n = 1; n <= 4; ++n)
    CipherReg().WriteText("", "Font" + std::to_string(n), "Arial,204," + std::to_string(n + 8) + ",0,0");
  Person.OnFont = [](tZenFont& font, bool) {
    // Only the name changes, so the 10 points seen below prove the chooser was handed the sample's
    // current font.
    font.Name = "Verdana";
    return true;
  };
  TZentavelFonts tool;
  tool.NB->setCurrentIndex(2);
  tool.Button2->click();
  EXPECT_EQ(Shows(*tool.SampleP), "Verdana,204,10,0,0");
  tool.Button3->click();
  EXPECT_EQ(tool.result(), mrCancel);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Stored(n), "Arial,204," + std::to_string(n + 8) + ",0,0");
  Person.OnFont = [](tZenFont&, bool) { return false; };  // the dialog cancelled: the box keeps its font
  TZentavelFonts again;
  again.NB->setCurrentIndex(1);
  again.Button2->click();
  EXPECT_EQ(Shows(*again.SampleN), "Arial,204,9,0,0");
}

}  // namespace
