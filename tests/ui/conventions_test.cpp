/*
 * Drives the conventions and settings dialog against a desk object: controls are loaded from the
 * desk, clicked or typed into, and the outcome is read from the desk, from conventions files or
 * from messages. UseStyle gives a test its known starting rules and loads the dialog from them. A
 * scripted person takes the user's part: OnModal runs the steps of a modal session, Files answers
 * the file chooser, and Asked collects the messages. The registry, account list, log file name and
 * help folder are shared by the process, so the tests clear or put back what they change there.
 * The later tests cover reading damaged files and changing settings while computer players think.
 */
#include "ui/znConv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qt_app.h"
#include "scripted_person.h"
#include "ui_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include <sys/stat.h>

#include "accounts/znLog.h"
#include "engine/mLook.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pStrings.h"
#include "support/umask.h"
#include "ui/mControl.h"
#include "ui/qtPlatform.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znHelp.h"
#include "ui/znTable.h"
#include "ui/znUnstl.h"

namespace {

using testing::HasSubstr;

// Members are built in the order they are declared and destroyed in reverse, so App has to stay
// ahead of Dialog, which is a widget, and Person ahead of Installed, which takes it by reference.
class Conventions : public testing::Test {
 protected:
  // Runs once, before the first fixture object is built, so the members' constructors already meet
  // the registry chosen here.
  static void SetUpTestSuite() { UseScratchRegistry(); }
  void SetUp() override {
    LoadAccounts();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to write files
    // without a folder.
    ASSERT_TRUE(Folder.isValid());
  }
  // Dialog is still alive here, with bare account pointers in the item data of its player lists,
  // so a test must be done with those before it returns.
  void TearDown() override { AccountList().clear(); }

  // The desk with the default rules of a style; its display settings as a fresh account has them.
  void UseStyle(iGameStyle style, int deskFlags = 0) {
    // The flags count twice: as a byte of the settings record and, through ConventionsVariant, in
    // the choice of default rules. Elsewhere in these tests variant 0 is the plain game, 1 the
    // mixed conventions and 2 the game for two.
    SettingsRecord settings = DefaultSettingsRecord();
    settings[18] = static_cast<std::uint8_t>(deskFlags);
    Desk.GameStyle = style;
    UnpackRules(Desk, DefaultRulesRecord(ConventionsVariant(deskFlags), style), settings, true);
    // The dialog keeps its own copy in the controls, so it must be loaded after the desk has its
    // rules. A test that changes the desk later has to load again.
    Dialog.LoadFromDesk(Desk);
  }
  // A locked group stays enabled, so that a click on it can be answered with an explanation; its
  // tooltip is what marks it.
  static bool Locked(const TRadioGroup& group) { return group.toolTip() == "*"; }
  std::string File(const char* name) const { return QDir(Folder.path()).filePath(name).toStdString(); }

  tApplication App;
  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  tUiDesk Desk;
  TZentavelConventions Dialog;
  QTemporaryDir Folder;
};

TEST_F(Conventions, ControlsShowTheDesksSettingsByName) {
  UseStyle(gyRostov, DeskFlagMixed);  // nothing locked
  Desk.GameLimit = 30;
  Desk.Progression = pGBound;
  // SetSetting finds a setting by its published name, the same name by which the dialog matches
  // its controls.
  Desk.SetSetting("DeskDelay", 2);
  Desk.SetSetting("DeskDeskColor", 4);
  Desk.AceKingTrick = true;
  Dialog.LoadFromDesk(Desk);
  EXPECT_EQ(Dialog.cGameLimit->text(), "30");
  EXPECT_EQ(Dialog.rProgression->ItemIndex(), pGBound);
  EXPECT_EQ(Dialog.rProgression->Tag, pGBound);
  EXPECT_EQ(Dialog.rDeskDelay->ItemIndex(), 2);
  // The desk stores a palette index, here 4, while the control gives a colour, so both sides are
  // turned into plain RGB before they are compared.
  EXPECT_EQ(ColorToRgb(Dialog.rDeskDeskColor->CellColor()), static_cast<tStoredColor>(PaletteColor(4)));
  // WidowTricks runs in the order ace, Zentavel, ace and king, two aces, so index 2 belongs to
  // AceKingTrick.
  EXPECT_TRUE(Dialog.WidowTricks[2]->isChecked());
  EXPECT_TRUE(Dialog.gy[gyRostov]->isChecked());
  // A control whose setting the desk does not publish is disabled.
  tPlainDesk plain;
  plain.NewGame();
  Dialog.LoadFromDesk(plain);
  EXPECT_FALSE(Dialog.rDeskDelay->isEnabled());
  EXPECT_TRUE(Dialog.rProgression->isEnabled());
}

// The game log and the deal protocol write the rules with the captions and items the dialog shows.
TEST_F(Conventions, TheLogsRuleTextsAreTheDialogs) {
  UseStyle(gyRostov, DeskFlagMixed);
  tPlainConventionTexts plain;
  plain.LoadFromDesk(Desk);
  const auto text = [](const QString& shown) { return shown.toStdString(); };
  // A page's caption belongs to the tab widget, not to the page, so it is looked up through the
  // page's index.
  const auto tabText = [&](const char* page) {
    QWidget* tab = Dialog.findChild<QWidget*>(page);
    return text(Dialog.P->tabText(Dialog.P->indexOf(tab)));
  };
  struct {
    const char* component;
    std::string shown;
  } captions[] = {
      {"PoolLabel", text(Dialog.lGameLimit->text())},
      {"GroupBox7", text(Dialog.findChild<QGroupBox*>("gbStyle")->title())},
      {"WhistSheet", tabText("pgWhist")},
      {"RaspasSheet", tabText("pgRaspas")},
      {"OtherSheet", tabText("pgOther")},
      {"gPenalty", text(Dialog.findChild<QGroupBox*>("gbPenalty")->title())},
      {"TrickGroup", text(Dialog.findChild<QGroupBox*>("gbWidowTricks")->title())},
      {"rAceTrick", text(Dialog.WidowTricks[0]->text())},
      {"rZentavelTrick", text(Dialog.WidowTricks[1]->text())},
      {"rAceKingTrick", text(Dialog.WidowTricks[2]->text())},
      {"rTwoAceTrick", text(Dialog.WidowTricks[3]->text())},
  };
  for (const auto& c : captions) EXPECT_EQ(plain.Caption(c.component), c.shown) << c.component;

  // Every rule line, with each of its items as the chosen one.
  for (const tRulePage& page : RulePages)
    for (const tRuleLine& line : page.Lines) {
      // A line may show its caption on one control and take its choice from another. Without a
      // separate Choice the group serves for both.
      const std::string_view chosen = line.Choice.empty() ? line.Group : line.Choice;
      SCOPED_TRACE(std::string(chosen));
      QStringList items;
      // A group that is no TRadioGroup is the penalty, whose items are in the cPenalty list.
      if (auto* group =
              Dialog.findChild<TRadioGroup*>(QString::fromUtf8(line.Group.data(), line.Group.size()))) {
        EXPECT_EQ(plain.Caption(line.Group), text(group->title()));
        items = group->Items();
      } else {
        for (int i = 0; i < Dialog.cPenalty->count(); ++i) items << Dialog.cPenalty->itemText(i);
      }
      // With no items the loop below would compare nothing and the test would still pass.
      ASSERT_FALSE(items.isEmpty());
      for (int i = 0; i < items.size(); ++i) {
        // A control's name without its first letter is the name of its setting, as with
        // rStalingrad and Stalingrad. A false result would mean that the desk has no such setting
        // to choose.
        ASSERT_TRUE(Desk.SetSetting(chosen.substr(1), i));
        plain.LoadFromDesk(Desk);
        EXPECT_EQ(plain.ChosenText(chosen), text(items[i])) << i;
      }
    }
}

TEST_F(Conventions, PlainSochiLocksItsGroupsToTheStylesDefaults) {
  UseStyle(gySochi);
  // Sochi's mask: responsibility, the widow in all-pass, the deal after a misère, the penalty.
  for (TRadioGroup* group :
       {Dialog.rResponsibleWhist, Dialog.rFaceUpWidow, Dialog.rMisereStop, Dialog.oPenaltyG}) {
    SCOPED_TRACE(group->objectName().toStdString());
    EXPECT_TRUE(Locked(*group));
    // The grey is checked in the active palette because the group is not disabled; it only looks
    // so.
    EXPECT_EQ(group->palette().color(QPalette::Active, QPalette::WindowText), QColor(128, 128, 128));
  }
  for (TRadioGroup* group :
       {Dialog.rGentlmanWhist, Dialog.rStalingrad, Dialog.rProgression, Dialog.rRaspasExit})
    EXPECT_FALSE(Locked(*group)) << group->objectName().toStdString();
  // The penalty has three pages: 0 with the full list for mixed conventions, 1 with oPenaltyG as
  // here for Sochi, 2 with oPenaltyW for Rostov.
  EXPECT_EQ(Dialog.PenaltyPages->currentIndex(), 1);
  // Entry 5 of a rules record is the responsibility of the whister. Further down, entry 4 is the
  // gentleman's whist, 6 Stalingrad, 20 the penalty and 24 the exit from all-pass.
  EXPECT_EQ(Dialog.rResponsibleWhist->ItemIndex(), DefaultRulesRecord(0, gySochi)[5]);

  // A click on a locked group is undone and told.
  const int fixed = Dialog.rResponsibleWhist->ItemIndex();
  // The group has two items, so 1 - fixed is the one not chosen, whichever the default is.
  Dialog.rResponsibleWhist->Button(1 - fixed)->click();
  EXPECT_EQ(Dialog.rResponsibleWhist->ItemIndex(), fixed);
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_THAT(Person.Asked[0],
              HasSubstr("Ответственность вистующего\nЭту конвенцию можно изменять только в режиме "
                        "\"ГИБРИДНЫЕ КОНВЕНЦИИ\""));
  // An open group takes the click.
  Dialog.rStalingrad->Button(1)->click();
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), 1);
  // The count is still one: a click on an open group brings no message.
  EXPECT_EQ(Person.Asked.size(), 1u);
}

TEST_F(Conventions, MixedConventionsLockNothingAndOfferEveryPenalty) {
  UseStyle(gySochi, DeskFlagMixed);
  for (TRadioGroup* group :
       {Dialog.rGentlmanWhist, Dialog.rResponsibleWhist, Dialog.rStalingrad, Dialog.rCollectiveResponce,
        Dialog.rFaceUpWidow, Dialog.rRemiseExitAllowed, Dialog.rFirstTurnDown, Dialog.rMisereStop,
        Dialog.rRaspasExit, Dialog.rRaspasSliding, Dialog.rProgression, Dialog.rGoraDivider})
    EXPECT_FALSE(Locked(*group)) << group->objectName().toStdString();
  EXPECT_EQ(Dialog.PenaltyPages->currentIndex(), 0);
  EXPECT_EQ(Dialog.cPenalty->count(), 7);
  EXPECT_TRUE(Dialog.oMMixedConv->isChecked());
}

TEST_F(Conventions, RostovShowsTheWhistPenaltiesAndTheConsolation) {
  UseStyle(gyRostov);
  EXPECT_EQ(Dialog.PenaltyPages->currentIndex(), 2);
  // The whist penalties begin at entry 2 of the full list, and both controls must name the same
  // penalty. Button 2 of the group is thus entry 4 of cPenalty, as checked below.
  EXPECT_EQ(Dialog.cPenalty->currentIndex(), Dialog.oPenaltyW->ItemIndex() + 2);
  EXPECT_FALSE(Dialog.rConsolation->isHidden());
  Dialog.oPenaltyW->Button(2)->click();  // Rostov leaves the penalty open
  EXPECT_EQ(Dialog.cPenalty->currentIndex(), 4);
  UseStyle(gyLeningrad);
  EXPECT_TRUE(Dialog.rConsolation->isHidden());
}

TEST_F(Conventions, TwoPlayersHideTheThreePlayerGroupsAndMirrorTheLeftPartner) {
  UseStyle(gySochi);
  // Button 1 is the game for two and button 0 the game for three.
  Dialog.oMGusarik->Button(1)->click();
  for (TRadioGroup* group : {Dialog.rGentlmanWhist, Dialog.rWhistPassHalfAllowed, Dialog.rCollectiveResponce,
                             Dialog.rFirstTurnDown, Dialog.rFaceUpWidow})
    EXPECT_TRUE(group->isHidden()) << group->objectName().toStdString();
  EXPECT_EQ(Dialog.PartnerPages->currentIndex(), 1);
  EXPECT_THAT(Dialog.windowTitle().toStdString(), HasSubstr(" Гусарик"));
  // A list with a single partner would make the mirrored choice below prove nothing.
  ASSERT_GT(Dialog.xTopPType->count(), 1);
  Dialog.xTopPType->setCurrentIndex(0);
  // Qt sends activated only when a user picks an item, not on setCurrentIndex, so the signal is
  // sent by hand for the dialog's handler to run.
  emit Dialog.xTopPType->activated(0);
  EXPECT_EQ(Dialog.rLeftPType->currentIndex(), 0);
  Dialog.oMGusarik->Button(0)->click();
  EXPECT_FALSE(Dialog.rGentlmanWhist->isHidden());
  EXPECT_EQ(Dialog.PartnerPages->currentIndex(), 0);
}

// A lock sets its groups to the style's defaults; lifted, it gives back what the person had chosen
// before: two players and back, mixed conventions on and off, the penalty among them. OK writes the
// choices given back.
TEST_F(Conventions, ALockLiftedGivesThePersonsChoicesBack) {
  UseStyle(gySochi);
  const RulesRecord twoPlayers = DefaultRulesRecord(2, gySochi);
  // These two checks guard the test itself. The choices made below are the opposites, 0 and 1, so
  // the lock has to move both groups visibly.
  ASSERT_EQ(twoPlayers[4], 1);  // "Джентельменский"
  ASSERT_EQ(twoPlayers[6], 0);  // "не обязательно"
  Dialog.rGentlmanWhist->Button(0)->click();
  Dialog.rStalingrad->Button(1)->click();
  ASSERT_EQ(Dialog.rGentlmanWhist->ItemIndex(), 0);
  ASSERT_EQ(Dialog.rStalingrad->ItemIndex(), 1);

  Dialog.oMGusarik->Button(1)->click();
  EXPECT_TRUE(Locked(*Dialog.rStalingrad));
  // Locking shows the defaults for two players, 1 and 0, while the person's 0 and 1 are kept
  // aside.
  EXPECT_EQ(Dialog.rGentlmanWhist->ItemIndex(), 1);
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), 0);
  Dialog.oMGusarik->Button(0)->click();
  EXPECT_FALSE(Locked(*Dialog.rGentlmanWhist));
  EXPECT_FALSE(Locked(*Dialog.rStalingrad));
  EXPECT_EQ(Dialog.rGentlmanWhist->ItemIndex(), 0);
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), 1);
  // Twice over, and the group clicked open again takes the click.
  Dialog.oMGusarik->Button(1)->click();
  // A second round shows that locking again stores the person's choices and not the defaults left
  // from the first lock.
  Dialog.oMGusarik->Button(0)->click();
  EXPECT_EQ(Dialog.rGentlmanWhist->ItemIndex(), 0);
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), 1);
  Dialog.rStalingrad->Button(0)->click();
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), 0);
  Dialog.rStalingrad->Button(1)->click();
  // The groups were open whenever they were clicked, and locking them through other controls is
  // silent.
  EXPECT_TRUE(Person.Asked.empty());

  // Mixed conventions open Sochi's locks; closed again, the defaults; open, the person's once more.
  const RulesRecord plain = DefaultRulesRecord(0, gySochi);
  Dialog.oMMixedConv->click();
  ASSERT_TRUE(Dialog.oMMixedConv->isChecked());
  // Sochi normally locks this group, so a choice other than the default can be made only while
  // mixed conventions are on.
  Dialog.rResponsibleWhist->Button(1 - plain[5])->click();
  Dialog.cPenalty->setCurrentIndex(pnWhist5);
  Dialog.oMMixedConv->click();
  EXPECT_TRUE(Locked(*Dialog.rResponsibleWhist));
  EXPECT_EQ(Dialog.rResponsibleWhist->ItemIndex(), plain[5]);
  // The penalty is a list and not a radio group, yet it follows the same rule: the default while
  // locked, the person's choice afterwards.
  EXPECT_EQ(Dialog.cPenalty->currentIndex(), plain[20]);
  Dialog.oMMixedConv->click();
  EXPECT_EQ(Dialog.rResponsibleWhist->ItemIndex(), 1 - plain[5]);
  EXPECT_EQ(Dialog.cPenalty->currentIndex(), pnWhist5);

  Dialog.oMMixedConv->click();
  // Mixed conventions are off again at this point. The groups Sochi leaves open give the desk the
  // person's choices, while the locked responsibility and penalty give the style's defaults, not
  // the values kept aside.
  Dialog.ApplyToDesk();
  EXPECT_FALSE(Desk.GentlmanWhist);
  EXPECT_TRUE(Desk.Stalingrad);
  EXPECT_EQ(Desk.ResponsibleWhist, plain[5] != 0);
  EXPECT_EQ(int(Desk.Penalty), plain[20]);
}

// A load from the desk sets every group from it: a choice kept aside from before the load does not
// come back over it.
TEST_F(Conventions, ALoadFromTheDeskForgetsTheChoicesKeptAside) {
  UseStyle(gySochi);
  const int stalingrad = DefaultRulesRecord(0, gySochi)[6];
  // Choosing the opposite of the default and then locking leaves a value kept aside, which the
  // reload below must drop.
  Dialog.rStalingrad->Button(1 - stalingrad)->click();
  Dialog.oMGusarik->Button(1)->click();
  UseStyle(gySochi);
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), stalingrad);
  Dialog.oMGusarik->Button(1)->click();
  // Locking and unlocking once more is what would bring a stale choice back. The check straight
  // after the load could not see it.
  Dialog.oMGusarik->Button(0)->click();
  EXPECT_EQ(Dialog.rStalingrad->ItemIndex(), stalingrad);
}

TEST_F(Conventions, PartnersAreListedByRatingAndTheAllSeeingOneWarnedOf) {
  UseStyle(gySochi);
  std::vector<float> ratings;
  for (int i = 0; i < Dialog.rLeftPType->count(); ++i)
    ratings.push_back(static_cast<TZenUser*>(Dialog.rLeftPType->itemData(i).value<void*>())->GetRating(0));
  ASSERT_FALSE(ratings.empty());
  // Read backwards the ratings must not fall, which puts the strongest partner first and allows
  // equal ratings.
  EXPECT_TRUE(std::is_sorted(ratings.rbegin(), ratings.rend()));
  // Kind 255, none of the roster: the last is chosen.
  EXPECT_EQ(Dialog.rLeftPType->currentIndex(), Dialog.rLeftPType->count() - 1);
  for (int i = 0; i < Dialog.rLeftPType->count(); ++i) {
    auto* account = static_cast<TZenPlayer*>(Dialog.rLeftPType->itemData(i).value<void*>());
    // The warning depends on the partner picked, so every entry is activated in turn. The text
    // must be there for an account of the XRay kind and empty for the others.
    Dialog.rLeftPType->setCurrentIndex(i);
    emit Dialog.rLeftPType->activated(i);
    EXPECT_EQ(Dialog.Atten->text().isEmpty(), !EqualText(account->KindKeyName(), "XRay"))
        << account->RealName;
  }
  const int left = Dialog.FillPlayerCombo(*Dialog.rLeftPType, 0, 0);
  EXPECT_EQ(left, 0);
}

TEST_F(Conventions, ChoosingAStyleLoadsItsRulesAndKeepsWhatWasTyped) {
  UseStyle(gySochi, DeskFlagMixed);
  Dialog.cGameLimit->setText("42");
  // Choosing a style changes the desk at once and reloads the controls from it. The pool length
  // was only typed so far, so it has to be carried across that reload.
  Dialog.gy[gyRostov]->click();
  EXPECT_EQ(Desk.GameStyle, gyRostov);
  EXPECT_EQ(Dialog.cGameLimit->text(), "42");
  EXPECT_TRUE(Dialog.oMMixedConv->isChecked());
  EXPECT_FALSE(Dialog.rConsolation->isHidden());
  // Mixed conventions are on, so the defaults expected are those of variant 1 and not of the plain
  // game.
  EXPECT_EQ(Dialog.rRaspasExit->ItemIndex(), DefaultRulesRecord(1, gyRostov)[24]);
}

TEST_F(Conventions, APoolLengthThatIsNoPositiveNumberDisablesOk) {
  UseStyle(gySochi);
  // The whole text must be a number of at least 1: zero, a minus sign, trailing letters and an
  // empty field all disable the button.
  for (auto [text, ok] : {std::pair{"20", true}, {"0", false}, {"-5", false}, {"2a", false}, {"", false}}) {
    Dialog.cGameLimit->setText(text);
    EXPECT_EQ(Dialog.btOk->isEnabled(), ok) << text;
  }
}

TEST_F(Conventions, OkAppliesTheControlsAndCancelPutsEverythingBack) {
  UseStyle(gySochi);
  // The entries list the published settings with their values, so one comparison shows whether
  // anything on the desk has changed.
  const std::vector<std::string> before = ConventionEntries(Desk);
  Person.OnModal = [&](QDialog&) {
    Dialog.rJumpBid->Button(2)->click();
    Dialog.oTFixed->click();
    Dialog.oMHideHistory->click();
    Dialog.cGameLimit->setText("33");
    // By the time Cancel is pressed the desk already holds the new values. Cancel must therefore
    // put the old ones back; leaving the controls unapplied would not be enough.
    Dialog.P->setCurrentWidget(Dialog.pgPrices);  // the prices apply the controls to the desk
    EXPECT_EQ(Desk.GameLimit, 33);
    Dialog.BitBtn2->click();
    // The dialog's own result is passed on, so EditConventions sees the same answer as after a
    // real modal session.
    return Dialog.result();
  };
  EXPECT_FALSE(Dialog.EditConventions(Desk, nullptr));
  EXPECT_EQ(ConventionEntries(Desk), before);

  Person.OnModal = [&](QDialog&) {
    Dialog.rJumpBid->Button(2)->click();
    Dialog.oTFixed->click();
    Dialog.oMHideHistory->click();
    Dialog.cGameLimit->setText("33");
    Dialog.btOk->click();
    return Dialog.result();
  };
  EXPECT_TRUE(Dialog.EditConventions(Desk, nullptr));
  EXPECT_EQ(Desk.JumpBid, jbNoToComputer);
  EXPECT_EQ(Desk.GameLimit, 33);
  // The switches are kept as bits of two packed numbers. Comparing the whole numbers also shows
  // that no other bit has moved.
  EXPECT_EQ(GetSetting(Desk, "TableFlags"), 0x0102 | 0x20);
  EXPECT_EQ(GetSetting(Desk, "DeskFlags"), 0x04);
}

// The settings' "Файл протокола..." starts where the game's own log chooser does: in the log
// folder, made the owner's alone whatever the umask, when no log is named or the log is a bare name
// (which lives there); at a full path's own folder otherwise.
TEST_F(Conventions, TheLogFileChooserStartsInTheLogFolderAsTheGamesDoes) {
  QTemporaryDir data;
  // A null array means the variable was not set, which differs from set but empty; the end of the
  // test needs this to put back the right state.
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  // With a umask of 0 nothing is masked out, so the folder ends up private only if the code asks
  // for that itself. The old umask returns when this object goes out of scope.
  const tUmask open(0);
  const std::string saved = CurrentLogFile;
  const std::string elsewhere = File("elsewhere.rtf");
  // The table calls LogFolder while it is being built, so it must come after the variable has been
  // pointed at the temporary folder.
  struct {
    const char* named;
    std::string initialDir;
    std::string fileName;
  } cases[] = {
      {"", LogFolder().string(), ""},
      {"Пётр.rtf", LogFolder().string(), "Пётр.rtf"},
      {elsewhere.c_str(), "", elsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    CurrentLogFile = c.named;
    UseStyle(gySochi);
    // The list gathers choosers over the whole test. Emptied here, it holds exactly this case's
    // chooser at index 0.
    Person.Choices.clear();
    Dialog.findChild<QPushButton*>("btLogFile")->click();
    ASSERT_EQ(Person.Choices.size(), 1u);
    EXPECT_EQ(Person.Choices[0].InitialDir, c.initialDir);
    EXPECT_EQ(Person.Choices[0].FileName, c.fileName);
  }
  struct stat status {};
  ASSERT_EQ(::stat(LogFolder().c_str(), &status), 0);
  // The mask keeps the special bits as well as the permissions, so any of those being set would
  // also fail.
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  CurrentLogFile = saved;
  if (before.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", before);
}

TEST_F(Conventions, ShowingAndSettingsModesLimitWhatMayChange) {
  UseStyle(gySochi);
  Desk.GameKind = gkTournamentFixed;
  Person.OnModal = [&](QDialog&) {
    EXPECT_FALSE(Dialog.P->isTabVisible(Dialog.P->indexOf(Dialog.pgTuning)));
    EXPECT_TRUE(Dialog.P->isTabVisible(Dialog.P->indexOf(Dialog.pgPrices)));
    // The panel inside the page is disabled, not the page itself, so the rules can still be opened
    // and read.
    EXPECT_FALSE(Dialog.pgWhist->findChild<QWidget*>("pnWhist")->isEnabled());
    // A tournament is measured in deals, so the label of the pool length changes with the kind of
    // game.
    EXPECT_EQ(Dialog.lGameLimit->text(), "Число сдач");
    EXPECT_TRUE(Dialog.btLoad->isHidden());
    Dialog.BitBtn3->click();
    return Dialog.result();
  };
  EXPECT_TRUE(Dialog.ShowConventions(Desk));
  Person.OnModal = [&](QDialog&) {
    EXPECT_FALSE(Dialog.P->isTabVisible(Dialog.P->indexOf(Dialog.pgGeneral)));
    EXPECT_EQ(Dialog.P->currentWidget(), Dialog.pgTuning);
    // Settings may be opened during a game: what affects only the display stays open, while the
    // rule on jump bids is shown but cannot be changed.
    EXPECT_FALSE(Dialog.rJumpBid->isEnabled());
    EXPECT_TRUE(Dialog.rDeskDelay->isEnabled());
    EXPECT_TRUE(Dialog.Backs->isHidden());
    return static_cast<int>(mrCancel);
  };
  EXPECT_FALSE(Dialog.EditSettings(Desk));
}

TEST_F(Conventions, WithoutInstalledPacksOnlyTheBuiltInOneIsListed) {
  UseStyle(gySochi);
  ASSERT_EQ(Dialog.bCardsPack->count(), 1);
  EXPECT_EQ(Dialog.bCardsPack->itemText(0), "Стандартная Американская");
  // The item data carries the pack's number, and 0 stands for the built-in pack.
  EXPECT_EQ(Dialog.bCardsPack->itemData(0).toInt(), 0);
}

// The deck page's preview shows the queen of spades whole at every offered size, the largest too,
// at that size on the table's colour.
TEST_F(Conventions, TheDeckPreviewShowsEveryOfferedSizeWhole) {
  UseStyle(gySochi);
  Dialog.P->setCurrentWidget(Dialog.pgDeck);
  // The preview gets its real size only when the dialog is laid out, so it is shown and its events
  // are handled before anything is measured.
  Dialog.show();
  QApplication::processEvents();
  QDir().mkpath(ZEN_TEST_BINARY_DIR "/pictures");
  const QColor table = StoredColor(Dialog.rDeskDeskColor->CellColor());
  ASSERT_GT(Dialog.cCardsSize->count(), 0);
  for (int index = 0; index < Dialog.cCardsSize->count(); ++index) {
    SCOPED_TRACE(Dialog.cCardsSize->itemText(index).toStdString());
    Dialog.cCardsSize->setCurrentIndex(index);
    const QImage shown = Dialog.PB->grab().toImage();
    if (index == Dialog.cCardsSize->count() - 1)
      shown.save(ZEN_TEST_BINARY_DIR "/pictures/deck_preview_largest.png");
    // Every pixel that is not the table's colour widens the box. Card pixels that happen to match
    // the table do no harm as long as the card's edges differ.
    QRect card;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) != table) card |= QRect(x, y, 1, 1);
    const tOfferedSize size = OfferedSize(index);
    EXPECT_EQ(card.size(), QSize(size.Width, size.Height));
    // Shrinking the picture by one pixel on each side demands a strip of table round the card. A
    // card cut off at the edge would touch the border and fail.
    EXPECT_TRUE(shown.rect().adjusted(1, 1, -1, -1).contains(card)) << card.x() << "," << card.y();
  }
  Dialog.hide();
}

// The settings dialog lists the registered styles, and the installed packs by their names in the
// language now in use, whichever was in use when the dialog was made.
TEST_F(Conventions, SettingsListTheStylesAndThePacksInTheLanguageInUse) {
  // A pack is registered by number: its file under Pack7, its Russian name under Cir7 and its
  // English one under Comm7. The file does not exist, and the pack is listed all the same.
  CipherReg().WriteText("Pack", "Pack7", "/nowhere/seven.zpk");
  CipherReg().WriteText("Pack", "Cir7", "Семёрка");
  CipherReg().WriteText("Pack", "Comm7", "Seven");
  UseStyle(gySochi);
  struct {
    const char* language;
    const char* pack;
  } cases[] = {{"English", "Seven"}, {"Русский", "Семёрка"}};
  for (const auto& c : cases) {
    // The language stays in use after the test, and other tests here expect Russian texts, so
    // Русский has to remain the last case.
    UseLanguage(c.language);
    Person.OnModal = [&](QDialog&) {
      std::vector<std::string> tables, bids;
      for (int n = 0; n < Dialog.cTableStyle->count(); ++n)
        tables.push_back(Dialog.cTableStyle->itemText(n).toStdString());
      for (int n = 0; n < Dialog.cBidStyle->count(); ++n)
        bids.push_back(Dialog.cBidStyle->itemText(n).toStdString());
      // In English only the number of styles is compared; the names themselves are compared in the
      // Russian round.
      EXPECT_EQ(tables.size(), TableStyleNames().size()) << c.language;
      EXPECT_EQ(bids.size(), BidStyleNames().size()) << c.language;
      if (std::string_view(c.language) == "Русский") {
        EXPECT_EQ(tables, TableStyleNames());
        EXPECT_EQ(bids, BidStyleNames());
      }
      // findData gives -1 when the pack is missing. The empty string then makes a readable
      // mismatch with the expected name.
      const int seven = Dialog.bCardsPack->findData(7);
      EXPECT_EQ(seven < 0 ? std::string() : Dialog.bCardsPack->itemText(seven).toStdString(), c.pack)
          << c.language;
      return static_cast<int>(mrCancel);
    };
    EXPECT_FALSE(Dialog.EditSettings(Desk));
  }
  for (const char* name : {"Pack7", "Cir7", "Comm7"}) CipherReg().RemoveValue("Pack", name);
}

// Conventions files

TEST_F(Conventions, AFileHoldsTheSettingsSortedByNameAndReadsBackByteForByte) {
  UseStyle(gyRostov);
  Desk.SetSettingsText(
      "Abandon3Allowed=1,AceKingTrick=1,AceTrick=0,CheckedOnly10=1,CollectiveResponce=0,Consolation=1,"
      "FaceUpWidow=1,FirstTurnDown=0,GameLimit=25,GentlmanWhist=1,GoraDivider=1,MisereStop=0,Penalty=3,"
      "Progression=2,RaspasExit=3,RaspasSliding=1,RemiseExitAllowed=1,ResponsibleWhist=0,Stalingrad=1,"
      "TwoAceTrick=1,WhistPassHalfAllowed=0,WidowTrickPrice=2,ZentavelTrick=0,DeskDeskColor=3,TableFlags="
      "294");
  const std::string path = File("rules.cnv");
  // The file already holds a foreign section and an older one of ours. Saving must keep the first
  // untouched and replace the second entirely, so old=1 has to vanish.
  ASSERT_TRUE(
      WriteFileAtomic(path, Utf8ToCp1251("[Other]\r\nkept=1\r\n[ZENTAVEL CONVENTIONS]\r\nold=1\r\n")));
  ASSERT_TRUE(WriteConventionsFile(Desk, path));
  // Every published setting, sorted by name without regard to case, TableFlags among them; the
  // display settings those of a fresh account.
  const std::string section =
      "[ZENTAVEL CONVENTIONS]\r\n"
      "Abandon3Allowed=1\r\nAceKingTrick=1\r\nAceTrick=0\r\nAllowBeep=1\r\nAllowBelieving=1\r\n"
      "AutoWhistControl=0\r\nBidStyle=0\r\nCardsDeck=0\r\nCardsPack=0\r\nCardsSize=1\r\n"
      "CheckedOnly10=1\r\nCollectiveResponce=0\r\nConsolation=1\r\nConvSaved=0\r\nDealSaved=0\r\n"
      "DeskDelay=1\r\nDeskDeskColor=3\r\nDeskFlags=0\r\nFaceUpWidow=1\r\nFirstTurnDown=0\r\n"
      "GameHistory=1\r\nGameLimit=25\r\nGameStyle=2\r\nGentlmanWhist=1\r\nGoraDivider=1\r\n"
      "Gusarik=0\r\nHandState=0\r\nJumpBid=0\r\nLeftPType=255\r\nMisereStop=0\r\nPenalty=3\r\n"
      "Progression=2\r\nRaspasExit=3\r\nRaspasSliding=1\r\nRemiseExitAllowed=1\r\n"
      "ResponsibleWhist=0\r\nRightPType=255\r\nSharpness=1\r\nStalingrad=1\r\nTableFlags=294\r\n"
      "TableStyle=0\r\nTwoAceTrick=1\r\nWhistPassHalfAllowed=0\r\nWidowTrickPrice=2\r\n"
      "ZentavelTrick=0\r\n";
  EXPECT_EQ(ReadFileBytes(path).value_or(""), "[Other]\r\nkept=1\r\n" + section);

  // A second desk with its own defaults takes the text, so equal entries at the end can only have
  // come through the file.
  tUiDesk other;
  const tConventionsRead read = ReadConventionsFile(path, other, {});
  ASSERT_TRUE(read.HasSection);
  EXPECT_TRUE(read.Refused.empty());
  other.SetSettingsText(read.SettingsText);
  EXPECT_EQ(ConventionEntries(other), ConventionEntries(Desk));
  const std::string again = File("again.cnv");
  ASSERT_TRUE(WriteConventionsFile(other, again));
  // Written to a new path there is no foreign section to keep, so the file is exactly our section,
  // byte for byte.
  EXPECT_EQ(ReadFileBytes(again).value_or(""), section);
}

TEST_F(Conventions, AFileIsOutsideInputBadLinesToldUnknownNamesIgnored) {
  const std::string path = File("damaged.cnv");
  ASSERT_TRUE(WriteFileAtomic(path, Utf8ToCp1251("[ZENTAVEL CONVENTIONS]\r\n"
                                                 "GameLimit=40\r\n"
                                                 "; a comment\r\n"
                                                 "no value here\r\n"
                                                 "Penalty=ab\r\n"
                                                 "Penalty=9\r\n"
                                                 "JumpBid=2\r\n"
                                                 "TableStyle=5\r\n"
                                                 "GameLimit=0\r\n"
                                                 "FutureSetting=7\r\n"
                                                 "AllowBeep=-1\r\n"
                                                 "DeskDelay = 3\r\n")));
  // The two numbers are how many table and bid styles exist. With two table styles only 0 and 1
  // are valid, so TableStyle=5 is refused.
  const tConventionsRead read = ReadConventionsFile(path, Desk, {2, 4});
  EXPECT_TRUE(read.Failure.empty());
  // The refused GameLimit=0 does not displace the earlier 40, and the spaces round the equals sign
  // are dropped. The comment line and the unknown FutureSetting appear neither here nor among the
  // refusals.
  EXPECT_EQ(read.SettingsText, "GameLimit=40,JumpBid=2,DeskDelay=3");
  EXPECT_THAT(read.Refused, testing::ElementsAre("no value here (нет имени и целого числа)",
                                                 "Penalty=ab (нет имени и целого числа)",
                                                 "Penalty=9 (значение вне допустимых пределов)",
                                                 "TableStyle=5 (значение вне допустимых пределов)",
                                                 "GameLimit=0 (значение вне допустимых пределов)",
                                                 "AllowBeep=-1 (значение вне допустимых пределов)"));

  // The dialog applies what is good and tells the rest.
  UseStyle(gySochi);
  // The dialog takes the limits from the lengths of its own lists, so these give the same 2 and 4
  // as the direct call above.
  Dialog.TableStyles = {"a", "b"};
  Dialog.BidStyles = {"a", "b", "c", "d"};
  Person.Files = {path};
  Dialog.LoadConventions();
  EXPECT_EQ(Desk.GameLimit, 40);
  EXPECT_EQ(Desk.JumpBid, jbNoToComputer);
  EXPECT_EQ(Dialog.cGameLimit->text(), "40");
  // The refused lines are told together in one message, not one by one.
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_THAT(Person.Asked[0], HasSubstr("TableStyle=5 (значение вне допустимых пределов)"));

  // A file without the section, and one that is no file, change nothing.
  const std::vector<std::string> before = ConventionEntries(Desk);
  ASSERT_TRUE(WriteFileAtomic(File("other.cnv"), "[Something]\r\nGameLimit=9\r\n"));
  // Two answers for two loads: the first is a readable file without our section, the second is a
  // folder, which cannot be read as a file.
  Person.Files = {File("other.cnv"), Folder.path().toStdString()};
  Dialog.LoadConventions();
  Dialog.LoadConventions();
  EXPECT_EQ(ConventionEntries(Desk), before);
  ASSERT_EQ(Person.Asked.size(), 3u);
  EXPECT_THAT(Person.Asked[1], HasSubstr("нет конвенций"));
  EXPECT_THAT(Person.Asked[2], HasSubstr("Не удалось прочитать файл конвенций"));
}

// A file saved by an editor that marks UTF-8 with a byte-order mark is read, comments and all, and
// saving over it keeps one section.
TEST_F(Conventions, AFileWithAByteOrderMarkIsReadAsUtf8) {
  UseStyle(gySochi);
  const std::string path = File("marked.cnv");
  // The Russian line is no setting and so must be refused. Its text in the refusal shows that the
  // bytes were taken as UTF-8 and not as the usual code page.
  ASSERT_TRUE(WriteFileAtomic(path,
                              "\xEF\xBB\xBF[ZENTAVEL CONVENTIONS]\r\n"
                              "GameLimit=35\r\n"
                              "Пуля до 35\r\n"));
  const tConventionsRead read = ReadConventionsFile(path, Desk, {});
  EXPECT_TRUE(read.HasSection);
  // The mark stands right before the section's bracket. Were it not skipped, the header would not
  // be recognised and no setting would be found.
  EXPECT_EQ(read.SettingsText, "GameLimit=35");
  EXPECT_THAT(read.Refused, testing::ElementsAre("Пуля до 35 (нет имени и целого числа)"));

  Person.Files = {path};
  Dialog.LoadConventions();
  EXPECT_EQ(Desk.GameLimit, 35);
  EXPECT_EQ(Dialog.cGameLimit->text(), "35");
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_THAT(Person.Asked[0], HasSubstr("пропущены строки"));

  Desk.GameLimit = 45;
  ASSERT_TRUE(WriteConventionsFile(Desk, path));
  const std::string written = ReadFileBytes(path).value_or("");
  // The new file begins with the header itself, so the mark is gone after saving.
  EXPECT_TRUE(written.starts_with("[ZENTAVEL CONVENTIONS]\r\n")) << written;
  // The search starts at 1 to pass over the header at position 0; any further hit would be a
  // second section.
  EXPECT_EQ(written.find("[ZENTAVEL CONVENTIONS]", 1), std::string::npos) << written;
  EXPECT_NE(ReadConventionsFile(path, Desk, {}).SettingsText.find("GameLimit=45"), std::string::npos);
}

TEST_F(Conventions, ADamagedFileNeverTakesASettingOutOfItsValues) {
  UseStyle(gySochi);
  const std::string path = File("rules.cnv");
  ASSERT_TRUE(WriteConventionsFile(Desk, path));
  const std::string good = ReadFileBytes(path).value_or("");
  // A fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  // The desk is not reset between rounds, so it must stay within its values after the accepted
  // lines of many damaged files, not just of one.
  tSettingsDesk desk;
  desk.GameLimit = 20;
  for (int round = 0; round < 100; ++round) {
    std::string bytes = good;
    // Six random bytes are overwritten with characters that matter to the format: equals signs,
    // line ends, brackets, minus signs and digits, along with a few harmless ones.
    for (int hit = 0; hit < 6; ++hit)
      bytes[random() % bytes.size()] =
          static_cast<char>(std::string_view("=\r\n[]-0123456789xA ")[random() % 19]);
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const tConventionsRead read = ReadConventionsFile(path, desk, {2, 4});
    desk.SetSettingsText(read.SettingsText);
    for (const std::string& entry : ConventionEntries(desk)) {
      const std::string name(LineName(entry));
      const tPropInfo* prop = desk.ClassInfo().FindProp(name);
      ASSERT_NE(prop, nullptr) << name;
      const std::int64_t value = GetSetting(desk, name);
      // Only an enumeration has a known upper end, the number of its names. The check for negative
      // values below applies to every setting.
      if (prop->Kind == tkEnumeration) {
        EXPECT_LT(value, static_cast<std::int64_t>(prop->EnumNames.size())) << name;
      }
      EXPECT_GE(value, 0) << name;
    }
    EXPECT_GE(desk.GameLimit, 1);
  }
}

TEST_F(Conventions, AChangeThatRaisesIsNotHalfApplied) {
  UseStyle(gySochi);
  const std::vector<std::string> before = ConventionEntries(Desk);
  EXPECT_THROW(ChangeDeskSettings(Desk,
                                  [&] {
                                    // This line succeeds, and so may JumpBid=1 in the next, before
                                    // Penalty=x raises. The pool length must return to its old
                                    // value although it had already been changed.
                                    Desk.SetSetting("GameLimit", 77);
                                    Desk.SetSettingsText("JumpBid=1,Penalty=x");
                                  }),
               tMessageError);
  EXPECT_EQ(ConventionEntries(Desk), before);

  // A pool length that is no number leaves the prices unshown and the desk as it was.
  Dialog.cGameLimit->setText("many");
  // Opening the prices applies the controls to the desk first, and that step fails on the text.
  // The error is told to the person and does not leave setCurrentWidget.
  Dialog.P->setCurrentWidget(Dialog.pgPrices);
  EXPECT_EQ(ConventionEntries(Desk), before);
  ASSERT_FALSE(Person.Asked.empty());
  EXPECT_THAT(Person.Asked.back(), HasSubstr("'many' is not a valid integer value"));
}

// A computer player that thinks until it is stopped or has thought long enough, and notes the jump
// rule as it found it when it began and when it ended each decision.
class tThinkingPlayer : public tPlayer {
 public:
  tThinkingPlayer(tCardDesk& desk, std::vector<std::pair<int, int>>& seen, std::mutex& lock,
                  std::atomic<int>& decisions)
      : tPlayer(desk), Seen(seen), Lock(lock), Decisions(decisions) {
    // Marks the player as a computer, so the desk asks Bid for the decision instead of waiting for
    // a person.
    Interactive = false;
  }
  tBidCode Bid() override {
    const int first = Desk.JumpBid;
    // Counted only after the rule has been read. When the test sees the new count, this decision
    // already holds the old value and the change is sure to come in the middle of it.
    ++Decisions;
    // Waits at most 2000 slices of a millisecond or a little more, so a stop that never comes ends
    // in a pass and not in a hang.
    for (int slice = 0; slice < 2000 && !IsSearchStopRequested(); ++slice)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asked once and remembered, so a stop arriving during the lines below cannot change how this
    // decision ends.
    const bool stopped = IsSearchStopRequested();
    {
      std::lock_guard guard(Lock);
      // Noted before the throw, so a decision that was broken off is examined too.
      Seen.emplace_back(first, Desk.JumpBid);
    }
    // A stopped decision gives no bid; the exception ends it and the desk can ask again.
    if (stopped) throw tAbortError();
    return bcPass;
  }

 private:
  // The player does not own these. They belong to the test and must outlive any decision still
  // running.
  std::vector<std::pair<int, int>>& Seen;
  std::mutex& Lock;
  std::atomic<int>& Decisions;
};

TEST_F(Conventions, SettingsChangeOnlyBetweenTheComputersDecisions) {
  std::vector<std::pair<int, int>> seen;
  std::mutex lock;
  std::atomic<int> decisions{0};
  // Every place gets such a player, so whoever is first to bid, the desk waits for a computer.
  for (int place = piEast; place <= piWest; ++place)
    Desk.GetPlace(place).SetPlayer(std::make_unique<tThinkingPlayer>(Desk, seen, lock, decisions));
  Desk.NewGame();
  Desk.JumpBid = jbYes;
  Desk.Continue();
  auto waitFor = [&](int count) {
    // Handling events lets the desk carry on while the test waits, and the limit of 5000 turns
    // keeps a desk that never asks from blocking the run.
    for (int turn = 0; turn < 5000 && decisions < count; ++turn) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal failure inside a lambda leaves only the lambda, which is why the calls are wrapped
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_GE(decisions, count);
  };
  ASSERT_NO_FATAL_FAILURE(waitFor(1));
  // Without a decision under way the change below would have nothing to interrupt and the test
  // would show nothing.
  ASSERT_TRUE(IsControllerThinking(Desk));
  ChangeDeskSettings(Desk, [&] { Desk.SetSettingsText("JumpBid=1"); });
  ASSERT_NO_FATAL_FAILURE(waitFor(2));  // the decision is taken anew
  // The players hold references to the locals above while the desk, a member, lives longer. The
  // thinking has to end before these locals go out of scope.
  Desk.EndControllers();
  std::lock_guard guard(lock);
  ASSERT_GE(seen.size(), 2u);
  // Equal values at the start and end of a decision mean that the rule did not change under it.
  // The first decision saw jbYes throughout, the last one jbNo.
  for (auto [first, last] : seen) EXPECT_EQ(first, last);
  EXPECT_EQ(seen.front().first, jbYes);
  EXPECT_EQ(seen.back().first, jbNo);
}

TEST_F(Conventions, HelpOpensTheSettingsOrTheConventionsAtTheirTopicBesideTheModalDialog) {
  const std::filesystem::path home = HelpHome();
  // HelpHome gives a reference to the shared path, so assigning to it redirects the help for the
  // whole process until it is put back at the end.
  HelpHome() = ZEN_HELP_DIR;
  ApplicationHelpFile().clear();
  UseStyle(gySochi);
  Dialog.setWindowModality(Qt::ApplicationModal);
  Dialog.show();
  const std::pair<QWidget*, const char*> pages[] = {
      {Dialog.pgGeneral, "rules.html#Conventions"}, {Dialog.pgWhist, "rules.html#Conventions"},
      {Dialog.pgRaspas, "rules.html#Conventions"},  {Dialog.pgOther, "rules.html#Conventions"},
      {Dialog.pgTuning, "zentavel.html#tuning"},    {Dialog.pgInterface, "zentavel.html#tuning"},
      {Dialog.pgDeck, "zentavel.html#tuning"},
  };
  for (auto [page, shown] : pages) {
    SCOPED_TRACE(shown);
    Dialog.P->setCurrentWidget(page);
    Dialog.BitBtn4->click();
    ASSERT_TRUE(HelpWindow());
    // The topic is the part after the hash, so file and fragment are joined again to check both at
    // once.
    EXPECT_EQ(HelpWindow()->Browser->source().fileName() + "#" + HelpWindow()->Browser->source().fragment(),
              shown);
    // A window of the dialog's own, so the modal dialog does not shut it out.
    EXPECT_EQ(HelpWindow()->parentWidget(), &Dialog);
    EXPECT_TRUE(HelpWindow()->isWindow());
  }
  // An empty list means that the help was found for each page and no error had to be told.
  EXPECT_TRUE(Person.Asked.empty());
  // The help window is a child of the dialog, so it is closed first, while its parent is still
  // shown.
  CloseHelpWindow();
  Dialog.hide();
  HelpHome() = home;
  ApplicationHelpFile().clear();
}

}  // namespace
