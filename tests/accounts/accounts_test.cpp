/*
 * Takes accounts through their whole life in an emptied store: made, renamed, sorted, saved,
 * damaged, loaded again and deleted. Most cases put values in the store, by raw writes or by an
 * account's own save, then build a new TZenUser over the same key and compare the desk, the list
 * and the messages in Shown with what should come back. The tournament cases do the same through a
 * view of one account and a tournament that records its calls. The race cases start this program
 * again as child processes, which run the DISABLED_ tests as workers on a store file named in an
 * environment variable; the parent then reads that file with a tRegistry of its own.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "account_fixture.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "support/child_runs.h"
#include "support/store_text.h"

namespace {

namespace fs = std::filesystem;

// The helpers are static where they need no fixture object, so the captureless lambdas in the case
// tables below can call them. They write past the account classes, which lets a test set up a
// store that no save would have made.
class Accounts : public AccountStore {
 protected:
  // Leaves a key that holds a display name and nothing else: no password, settings or statistics.
  // That is enough for LoadAccounts to list the account, and a test adds just the values it is
  // about.
  static void PutName(std::string_view keyName, std::string_view name) {
    Store().WriteString(Path("Users\\" + std::string(keyName)), "Real Name", std::string(name));
  }
  // Takes the subkey without the program's prefix, unlike the Store() calls, which need Path():
  // the cipher registry puts the prefix on itself. What it writes has a valid check word, so a
  // record of the wrong size written here fails by its size and not by its check.
  static void PutScrambled(std::string_view subkey, std::string_view name, std::string_view data) {
    CipherReg().WriteCipherData(subkey, name, data);
  }
  // The owner's name is outside the program's own key but still under SOFTWARE, so the
  // DeleteKey("SOFTWARE") in SetUp removes it as well and no test inherits an owner from another.
  static void SetOwner(std::string owner) {
    Store().WriteString("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner",
                        std::move(owner));
  }
  // Keeps the order of the list, which is what the sorting cases compare. The roster's
  // pseudo-accounts are included, so a test that wants people alone has to filter by IsHuman.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& account : AccountList()) names.push_back(account->RealName);
    return names;
  }
  // Copies the record byte for byte, zeros included, because the length is given. A default
  // settings record comes out as 24 bytes, which is why 23 and 25 serve below as one byte short
  // and one byte long.
  static std::string Bytes(const SettingsRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.data()), record.size());
  }
  // A pool under way: a score sheet, and a deal in its auction.
  static void StartPool(tCardDesk& desk) {
    // Sheets are filled for two places and with gaps between the figures, so a save that dropped
    // empty columns or mixed up the places would show when the sheets are compared.
    desk.GetPlace(piEast).ScoreColumns = {"2", "", "4", ""};
    desk.GetPlace(piSouth).ScoreColumns = {"", "4.8", "", ""};
    const auto hands = tCustomRandomizer().DealByNumber(4242);
    // The hands have to be with the recorder before NextDeal starts the deal. Three of the hands
    // dealt are handed over, in their order.
    desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
    desk.NextDeal();
    // ASSERT_TRUE can stand only in a function returning void, hence the desk as a parameter and
    // no result. A refused bid ends this helper and fails the test, but the caller goes on with
    // the desk as it is.
    ASSERT_TRUE(desk.MakeBid(bcPass));
    ASSERT_TRUE(desk.MakeBid(bcSixSpades));
  }
  // The pool under way saved with the account; its deal record.
  static std::string SavePoolUnderWay(TZenUser& account, tCardDesk& desk) {
    StartPool(desk);
    // Must be cleared before the save: with NoPoolSaved set, SaveAccount treats the game as ended
    // and removes Pool and State from the store, as the end of
    // ASavedPoolComesBackWithItsDealAndSettings shows.
    account.NoPoolSaved = false;
    account.SaveAccount(desk);
    std::string record;
    // Taken from the same desk right after the save, so it is the text a restored recorder must
    // give back byte for byte.
    desk.Recorder->SaveToStream(record);
    return record;
  }
  // The word "none" keeps a value that is absent or fails its check apart from a stored empty one,
  // so two reads that compare equal cannot hide a record that was lost only once.
  std::string StoredState() { return Scrambled("Users\\User1", "State").value_or("none"); }
};

TEST_F(Accounts, AFirstRunMakesTheOwnersAccountWithAnEmptyPassword) {
  SetOwner("Иван Петров");
  // With no account in the store, the load makes one itself, under the name of the registered
  // owner. The tests that first call PutName get no such extra account.
  LoadAccounts();
  // The roster's pseudo-accounts by their classes' figures, the unrated owner last.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Рентген", "Магистр", "Робот", "Бакалавр", "Студент", "Иван Петров"}));
  const TZenUser& owner = *AccountList().back();
  EXPECT_EQ(owner.KeyName, "User1");
  EXPECT_TRUE(owner.IsHuman());
  EXPECT_TRUE(owner.CheckPassword(""));
  EXPECT_FALSE(owner.CheckPassword(" "));
  // The prefix "$argon2id$" is ten characters long. A value that is missing or damaged becomes an
  // empty string here, so the comparison fails with a readable message instead of an exception.
  EXPECT_EQ(Scrambled("Users\\User1", "Password").value_or("").substr(0, 10), "$argon2id$");
  EXPECT_TRUE(owner.NoPoolSaved);
  EXPECT_EQ(RatingText(owner, 0), "???");
}

TEST_F(Accounts, ANewAccountTakesTheSmallestFreeKey) {
  PutName("User1", "Анна");
  PutName("User3", "Борис");
  LoadAccounts();
  // The reference points at the object held by a unique_ptr in the account list, so it stays good
  // when the list grows; it would not outlive a clear() or a new LoadAccounts.
  TZenUser& added = CreateAccount("Вера", "");
  EXPECT_EQ(added.AccountKey(), "Users\\User2");
  EXPECT_EQ(added.RealName, "Вера");
  EXPECT_EQ(AccountList().back().get(), &added);  // appended, not sorted in
  EXPECT_EQ(Store().ReadString(Path("Users\\User2"), "Real Name"), "Вера");
  // With User1, User2 and User3 now taken there is no gap left, so the next number is 4. Before
  // that the gap at 2 was filled first, although User3 existed.
  EXPECT_EQ(CreateAccount("Глеб", "").KeyName, "User4");
}

TEST_F(Accounts, ANameAlreadyTakenMakesNoAccount) {
  // The display name keeps twenty characters: "Фёдор Иванович " is 15, so "Досто" ends it. The
  // first typed name has 21 characters and the second is the full one; both are cut to the same
  // twenty before they are compared, with letter case folded. The third clashes with a
  // pseudo-account of the roster, which has no key under Users.
  PutName("User1", "Фёдор Иванович Достоевский");  // stored longer than a display name
  LoadAccounts();
  for (const char* name : {"ФЁДОР иванович ДОСТОЕ", "фёдор иванович достоевский", "робот"}) {
    SCOPED_TRACE(name);
    try {
      CreateAccount(name, "");
      ADD_FAILURE() << "created";
    } catch (const tMessageError& error) {
      EXPECT_STREQ(error.what(), "Такой игрок уже есть.");
    }
  }
  // A refusal has to come before anything is written, or an empty key would stay behind and use up
  // the number.
  EXPECT_FALSE(Store().KeyExists(Path("Users\\User2")));
  // Twenty of the 26 letters stay, and the twentieth is T.
  EXPECT_EQ(CreateAccount("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "").RealName, "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(Accounts, PasswordsAreKeptAsArgon2idHashesOnly) {
  TZenUser& account = CreateAccount("Вера", "тайна 1");
  const std::string stored = Scrambled("Users\\User1", "Password").value_or("");
  EXPECT_EQ(stored.substr(0, 10), "$argon2id$");
  EXPECT_EQ(stored.find("тайна"), std::string::npos);
  // The program meets text both in UTF-8 and in Windows-1251, so the plain password is looked for
  // in both encodings.
  EXPECT_EQ(stored.find(Utf8ToCp1251("тайна")), std::string::npos);
  // An account built with true as its second argument has read its stored values without a
  // LoadAccount. Checking on a new object shows that the password is in the store and not just in
  // the memory of the one that set it.
  EXPECT_TRUE(TZenUser("User1", true).CheckPassword("тайна 1"));
  for (const char* wrong : {"", "Тайна 1", "тайна 1 "}) EXPECT_FALSE(account.CheckPassword(wrong)) << wrong;
  // SetPassword writes to the store at once: the object made next, with no save in between,
  // already accepts the empty password and refuses the old one.
  account.SetPassword("");
  const TZenUser reloaded("User1", true);
  EXPECT_TRUE(reloaded.CheckPassword(""));
  EXPECT_FALSE(reloaded.CheckPassword("тайна 1"));
  EXPECT_NE(Scrambled("Users\\User1", "Password").value_or(""), stored);
}

TEST_F(Accounts, RostovDefaultsWhenOnlyTheSettingsAreStored) {
  SettingsRecord settings = DefaultSettingsRecord();
  // Byte 8 of the settings record is the game style and byte 18 the DeskFlags, as the checks on
  // the desk below confirm. No Conv1 is stored, so the rules have to be worked out from these two
  // bytes.
  settings[8] = gyRostov;
  settings[18] = 0x09;  // two players, mixed conventions
  PutName("User1", "Анна");
  PutScrambled("Users\\User1", "Conv0", Bytes(settings));
  TZenUser account("User1", false);
  tSettingsDesk desk;
  // The result says whether a pool was restored, not whether the settings were read. There is no
  // pool here, so it is false while RulesLoaded is true.
  EXPECT_FALSE(account.LoadAccount(&desk, true));
  EXPECT_TRUE(account.RulesLoaded);
  EXPECT_EQ(desk.GameStyle, gyRostov);
  EXPECT_EQ(desk.GameLimit, 20);
  EXPECT_EQ(desk.DeskFlags, 0x09);
  RulesRecord rules;
  // Packs the desk back into records, so that the whole set of rules can be compared at once. It
  // overwrites settings too, which is not needed any more at this point.
  PackRules(desk, rules, settings);
  EXPECT_EQ(rules, DefaultRulesRecord(3, gyRostov));
}

// Every convention the desk publishes, as the conventions dialog shows and sets it by name, comes
// back from the account's store once set away from a new account's: one left out of the records
// would come back as it was.
TEST_F(Accounts, EveryPublishedConventionComesBackFromTheStore) {
  for (const tPropInfo& prop : tCardDesk::ClassInfoOf.Props) {
    // The deal's state is no convention, nor are the deal's and the game's names; the player count
    // is kept as the user interface's DeskFlags.
    if ((prop.Kind != tkInteger && prop.Kind != tkEnumeration) || prop.Name == "HandState" ||
        prop.Name == "Gusarik")
      continue;
    SCOPED_TRACE(std::string(prop.Name));
    // SetUp runs once for the test and not once for each property, so the loop empties the store
    // itself; otherwise the records of the property before would be loaded here.
    Store().DeleteKey("SOFTWARE");
    PutName("User1", "Анна");
    TZenUser account("User1", false);
    tSettingsDesk desk;
    account.LoadAccount(&desk, false);
    const std::int64_t start = GetSetting(desk, prop.Name);
    // An enumeration steps to the next name and wraps at the end: with three names, 2 becomes (2 +
    // 1) % 3 = 0. An integer moves by 7. Either way the value is meant to differ from the one a
    // new account has.
    const std::int64_t away =
        prop.Kind == tkEnumeration ? (start + 1) % std::ssize(prop.EnumNames) : start + 7;
    ASSERT_TRUE(desk.SetSetting(prop.Name, away));
    account.SaveRules(desk, true, true);
    tSettingsDesk loaded;
    // The second desk is first set to the old value. If the records left the property out, the
    // load would not touch it, it would stay at start, and the comparison with away would fail.
    loaded.SetSetting(prop.Name, start);
    TZenUser("User1", false).LoadAccount(&loaded, false);
    EXPECT_EQ(GetSetting(loaded, prop.Name), away);
    // Compares the full text of the settings as well, which catches a property that comes back
    // itself but disturbs a neighbour in the record.
    EXPECT_EQ(loaded.GetSettingsText(), desk.GetSettingsText());
  }
}

TEST_F(Accounts, RecordsMissingOrOfAnotherSizeGiveTheDefaults) {
  struct {
    const char* Name;
    std::string Conv0, Conv1;
    bool RulesLoaded;
  } cases[] = {
      {"none", "", "", false},
      {"settings one byte short", std::string(23, '\1'), "", false},
      {"settings one byte long", std::string(25, '\1'), "", false},
      {"rules of another size", Bytes(DefaultSettingsRecord()), std::string(37, '\1'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DeleteKey("SOFTWARE");
    PutName("User1", "Анна");
    // An empty string in the table means that the value is not written at all, which differs from
    // writing a value of no bytes.
    if (!c.Conv0.empty()) PutScrambled("Users\\User1", "Conv0", c.Conv0);
    if (!c.Conv1.empty()) PutScrambled("Users\\User1", "Conv1", c.Conv1);
    TZenUser account("User1", false);
    tSettingsDesk desk;
    account.LoadAccount(&desk, false);
    // RulesLoaded follows the settings record alone. In the last case the rules record has the
    // wrong size and is replaced by defaults, yet the flag is true because Conv0 was good.
    EXPECT_EQ(account.RulesLoaded, c.RulesLoaded);
    // Without a settings record the style is Sochi; the default record's byte says Leningrad.
    const iGameStyle style = c.RulesLoaded ? gyLeningrad : gySochi;
    EXPECT_EQ(desk.GameStyle, style);
    RulesRecord rules;
    SettingsRecord settings;
    PackRules(desk, rules, settings);
    EXPECT_EQ(rules, DefaultRulesRecord(0, style));
    // The style byte differs from the default record's when the style fell back to Sochi. It has
    // its own check above, so it is evened out here and the comparison covers the remaining bytes.
    settings[8] = DefaultSettingsRecord()[8];
    EXPECT_EQ(settings, DefaultSettingsRecord());
  }
}

TEST_F(Accounts, ASavedPoolIsOfferedOnlyWithItsScoreSheetDealAndSettings) {
  struct {
    bool Pool, State, Conv0, Offered;
  } cases[] = {
      {true, true, true, true},   {true, false, true, false},  {false, true, true, false},
      {true, true, false, false}, {false, false, true, false},
  };
  // A pool is offered when all three values are there. With any one of them gone there is nothing
  // to go on with: no sheet, no deal, or no settings to play by. The trace prints the three flags
  // in a row, so 101 is the case without a State.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Pool << c.State << c.Conv0);
    Store().DeleteKey("SOFTWARE");
    PutName("User1", "Анна");
    if (c.Pool) CipherReg().WriteCipherText("Users\\User1", "Pool", "1;;;");
    if (c.State) PutScrambled("Users\\User1", "State", "DVQ6");
    if (c.Conv0) PutScrambled("Users\\User1", "Conv0", Bytes(DefaultSettingsRecord()));
    EXPECT_EQ(TZenUser("User1", true).HasSavedPool(), c.Offered);
  }
}

TEST_F(Accounts, ASavedPoolComesBackWithItsDealAndSettings) {
  TZenUser& account = CreateAccount("Анна", "");
  tSettingsDesk desk;
  desk.TableStyle = 2;
  desk.Penalty = pnWhist4;
  StartPool(desk);
  CurrentLogFile = "anna.rtf";
  account.NoPoolSaved = false;
  account.SaveAccount(desk);
  std::string before;
  desk.Recorder->SaveToStream(before);

  // The log file's name is a global that the save reads and the load sets. It is cleared in
  // between, because otherwise the old value would still be there and the check below would pass
  // without a load.
  CurrentLogFile.clear();
  TZenUser again("User1", false);
  tSettingsDesk restored;
  EXPECT_TRUE(again.LoadAccount(&restored, true));
  // The streamed message is evaluated only when the check fails, that is, when Shown has an
  // element, so front() is never called on an empty list.
  EXPECT_TRUE(Shown.empty()) << Shown.front();
  EXPECT_FALSE(again.Loading);
  EXPECT_EQ(CurrentLogFile, "anna.rtf");
  EXPECT_EQ(restored.GetScoreSheet(), desk.GetScoreSheet());
  std::string after;
  // Both recorders write themselves out and the two texts are compared, so hands, bids and
  // whatever else the deal record holds are covered without naming them one by one.
  restored.Recorder->SaveToStream(after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(restored.TableStyle, 2);
  EXPECT_EQ(restored.Penalty, pnWhist4);

  again.NoPoolSaved = true;  // an ended game: nothing to continue
  again.SaveAccount(restored);
  EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "Pool"));
  EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "State"));
}

// A settings record that is there but cannot be read loses the settings, never the pool: the
// defaults stand in, the person is told once the account is opened, and the pool goes on.
TEST_F(Accounts, DamagedSettingsAreResetAndThePoolStaysOnOffer) {
  // Four ways for a Conv0 that is present to be unusable: too short or too long with a good check
  // word, a failing check word, and the wrong kind of value. They must end alike, because the load
  // cannot tell the person more than that the settings were lost.
  struct {
    const char* Name;
    std::function<void()> Damage;
  } cases[] = {
      {"one byte short", [] { PutScrambled("Users\\User1", "Conv0", std::string(23, '\1')); }},
      {"one byte long", [] { PutScrambled("Users\\User1", "Conv0", std::string(25, '\1')); }},
      {"failing its check word",
       [] {
         std::string stored = PackCipherValue(Bytes(DefaultSettingsRecord()), CipherReg().Key);
         // Changing a single bit after packing leaves the length right and makes the check fail.
         // It has to be written with WriteBinary: the cipher registry would pack the bytes afresh
         // and give them a valid check word.
         stored[5] ^= 1;
         Store().WriteBinary(Path("Users\\User1"), "Conv0", stored);
       }},
      {"a string", [] { Store().WriteString(Path("Users\\User1"), "Conv0", "settings"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DeleteKey("SOFTWARE");
    AccountList().clear();
    Shown.clear();
    TZenUser& account = CreateAccount("Анна", "");
    tSettingsDesk desk;
    desk.TableStyle = 2;
    StartPool(desk);
    account.NoPoolSaved = false;
    account.SaveAccount(desk);
    std::string before;
    desk.Recorder->SaveToStream(before);
    // The damage comes after the save, so Pool and State are whole and nothing but the settings
    // can cause what follows.
    c.Damage();

    // The title face still offers the pool, and has nothing to say yet.
    EXPECT_TRUE(TZenUser("User1", true).HasSavedPool());
    EXPECT_TRUE(Shown.empty());

    TZenUser again("User1", false);
    tSettingsDesk restored;
    // Set to a value that neither the saved desk (2) nor the defaults (0) have, so the 0 found
    // after the load proves that the defaults were really applied and not that the desk was left
    // alone.
    restored.TableStyle = 3;
    EXPECT_TRUE(again.LoadAccount(&restored, true));
    EXPECT_EQ(Shown, (std::vector<std::string>{
                         "Настройки игрока Анна были повреждены и заменены настройками по умолчанию."}));
    std::string after;
    restored.Recorder->SaveToStream(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(restored.GetScoreSheet(), desk.GetScoreSheet());
    EXPECT_EQ(restored.TableStyle, 0);  // the default settings' table style
    EXPECT_EQ(restored.GameStyle, gySochi);

    // The next save writes whole settings and the pool as it stands.
    again.SaveAccount(restored);
    RulesRecord rules;
    SettingsRecord settings;
    PackRules(restored, rules, settings);
    EXPECT_EQ(Scrambled("Users\\User1", "Conv0"), Bytes(settings));
    EXPECT_EQ(StoredState(), after);
    Shown.clear();
    EXPECT_TRUE(TZenUser("User1", false).LoadAccount(&restored, true));
    EXPECT_TRUE(Shown.empty());
  }
}

// Rules and statistics records that fail their check read as missing, and the person is told in one
// message; the statistics start again, so that it is told once.
TEST_F(Accounts, DamagedRulesAndStatisticsAreToldTogetherAndTheStatisticsStartAgain) {
  // Packs good data and then flips one bit of the result, so the value has the right kind and
  // length but fails its check. The data passed in never comes into play, apart from its length.
  auto damage = [](std::string_view name, const std::string& data) {
    std::string stored = PackCipherValue(data, CipherReg().Key);
    stored[5] ^= 1;
    Store().WriteBinary(Path("Users\\User1"), name, stored);
  };
  CreateAccount("Анна", "");
  damage("Conv1", std::string(RulesRecordSize, '\0'));
  damage("StatG_0", std::string(StatRecordSize, '\1'));
  // An intact record beside the damaged one. It must keep its bytes of 2, which shows that the
  // reset touches StatG_0 alone and not the statistics as a whole.
  PutScrambled("Users\\User1", "StatG_1", std::string(StatRecordSize, '\2'));
  Shown.clear();
  TZenUser account("User1", false);
  tSettingsDesk desk;
  account.LoadAccount(&desk, false);
  // One message box for both losses: the rules first, then the statistics, with a line break
  // between them.
  EXPECT_EQ(Shown, std::vector<std::string>{
                       "Правила игрока Анна были повреждены и заменены правилами по умолчанию.\r\n"
                       "Статистика игрока Анна была повреждена и сброшена."});
  // The reset is written to the store and not just made in memory. That is why the account built
  // below finds a valid record of zeros and stays silent.
  EXPECT_EQ(Scrambled("Users\\User1", "StatG_0"), std::string(StatRecordSize, '\0'));
  EXPECT_EQ(Scrambled("Users\\User1", "StatG_1"), std::string(StatRecordSize, '\2'));
  Shown.clear();
  EXPECT_TRUE(TZenUser("User1", true).Stats[0].DealsPlayed == 0);
  EXPECT_TRUE(Shown.empty());
}

TEST_F(Accounts, ADealRecordTooLongIsRefusedAndTheEarlierPoolStays) {
  TZenUser& account = CreateAccount("Анна", "");
  tSettingsDesk desk;
  StartPool(desk);
  account.NoPoolSaved = false;
  // This first save must succeed, since the rest of the test compares against what it left; hence
  // ASSERT and not EXPECT.
  ASSERT_TRUE(account.SavePool(account.StatKey(), desk));
  const std::string state = StoredState();
  const std::string pool = Scrambled("Users\\User1", "Pool").value_or("none");

  // The identifier alone already takes MaxStateBytes, and the deal's hands and bids come on top,
  // so the record is over the limit whatever the rest needs.
  desk.Recorder->Ident = std::string(MaxStateBytes, 'x');
  // The sheet is changed too. If SavePool wrote the score before finding that the deal is too
  // long, the stored Pool would now hold 99 beside the older deal; both values have to stay as a
  // pair.
  desk.GetPlace(piEast).ScoreColumns[0] = "99";
  EXPECT_FALSE(account.SavePool(account.StatKey(), desk));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].starts_with("Игра не сохранена")) << Shown[0];
  EXPECT_EQ(StoredState(), state);
  EXPECT_EQ(Scrambled("Users\\User1", "Pool").value_or("none"), pool);
}

TEST_F(Accounts, AStoredDealRecordThatCannotBeReadFailsTheLoadAndChangesNothing) {
  // The member named Store does not get in the way of the fixture's Store(): the lambdas are
  // written in the test's scope, outside the struct, and so call the fixture's function.
  struct {
    const char* Name;
    std::function<void()> Store;
    const char* Message;
  } cases[] = {
      {"longer than a saved deal can be",
       [] { PutScrambled("Users\\User1", "State", std::string(MaxStateBytes + 1, 'D')); }, "Internal error"},
      {"failing its check word",
       [] {
         std::string stored = PackCipherValue("DVQ6", CipherReg().Key);
         stored[5] ^= 1;
         Store().WriteBinary(Path("Users\\User1"), "State", stored);
       },
       "Сохраненная игра повреждена"},
      {"a string", [] { Store().WriteString(Path("Users\\User1"), "State", "DVQ6"); },
       "Сохраненная игра повреждена"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DeleteKey("SOFTWARE");
    Shown.clear();
    PutName("User1", "Анна");
    PutScrambled("Users\\User1", "Conv0", Bytes(DefaultSettingsRecord()));
    // Settings and sheet are valid here, so the deal record is the one reason for the failure. The
    // sheet differs from the desk's own, which would betray a load that put it on the desk before
    // reading the deal.
    CipherReg().WriteCipherText("Users\\User1", "Pool", "7;;;;;;;;;;;");
    c.Store();
    tSettingsDesk desk;
    desk.GetPlace(piSouth).ScoreColumns[1] = "4";
    const std::string sheet = desk.GetScoreSheet();
    TZenUser account("User1", false);
    EXPECT_FALSE(account.LoadAccount(&desk, true));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], c.Message);
    // False although Conv0 could be read: the deal record is refused before the settings are taken
    // over, so a failed load leaves no half-changed desk or account.
    EXPECT_FALSE(account.RulesLoaded);
    EXPECT_FALSE(account.Loading);
    EXPECT_EQ(desk.GetScoreSheet(), sheet);
  }
}

// Every value of a whole account damaged in turn: a load shows what it must and never fails worse.
TEST_F(Accounts, ADamagedOrForeignValueNeverBreaksALoad) {
  TZenUser& account = CreateAccount("Анна", "тайна");
  {
    tSettingsDesk desk;
    SavePoolUnderWay(account, desk);
  }
  StatRecord record;
  record.Head.DealsPlayed = 70;
  for (const char* name : {"StatG_0", "StatG_1", "StatP_1", "StatP_2", "StatP_3"})
    PutScrambled("Users\\User1", name, StatRecordBytes(record));
  const std::string key = Path("Users\\User1");
  // A snapshot of the raw values, packed as they are. Restoring from it costs no hashing and no
  // packing, which keeps three hundred rounds cheap.
  std::vector<std::pair<std::string, tRegValue>> whole;
  for (const std::string& name : Store().ValueNames(key))
    whole.emplace_back(name, *Store().ReadValue(key, name));
  ASSERT_GE(whole.size(), 10u);

  // A fixed seed, so that a failing round fails again at the next run; the trace gives the round
  // and the value's name.
  std::mt19937 random(20240607);
  for (int round = 0; round < 300; ++round) {
    // Puts the whole account back first, so that each round has one damaged value at most and
    // damages never add up. It also undoes what the load of the round before wrote, such as
    // statistics started again.
    for (const auto& [name, value] : whole) Store().WriteValue(key, name, value);
    const auto& [name, value] = whole[random() % whole.size()];
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << name);
    tRegValue damaged = value;
    switch (random() % 5) {
      case 0:
        // The mask is 1 to 255 and never 0, so the byte is sure to change. The test for empty data
        // keeps the remainder from dividing by zero.
        if (!damaged.Data.empty()) damaged.Data[random() % damaged.Data.size()] ^= char(1 + random() % 255);
        break;
      case 1:
        // The new length is anything from 0 to the present one. Adding 1 to the divisor allows the
        // full length, which leaves the value whole, and also makes empty data valid here.
        damaged.Data.resize(random() % (damaged.Data.size() + 1));
        break;
      case 2:
        damaged.Data += std::string(1 + random() % 8, char(random()));
        break;
      case 3:
        // The same bytes under another kind, for readers that expect binary data; for the display
        // name, which is a string already, this round changes nothing.
        damaged = tRegValue::String(damaged.Data);
        break;
      default:
        damaged = tRegValue::Int(random());
        break;
    }
    Store().WriteValue(key, name, damaged);
    Shown.clear();
    tSettingsDesk desk;
    TZenUser loaded("User1", false);
    loaded.LoadAccount(&desk, true);
    // However many parts of the load are affected, the person gets no more than one message.
    EXPECT_LE(Shown.size(), 1u);
    EXPECT_FALSE(loaded.Loading);
    // The limit counts characters while size() counts bytes; a Cyrillic letter takes two bytes in
    // UTF-8, hence the factor.
    EXPECT_LE(loaded.RealName.size(), RealNameLength * 2);
    EXPECT_NO_THROW(LoadAccounts());
  }
}

TEST_F(Accounts, RenamingAsksForTheNameAndRefusesOneTaken) {
  // Exactly twenty letters, the longest a display name can be. Typing these and two more gives the
  // same name after the cut, so it must be refused as User3's.
  const std::string twenty = "Абвгдежзийклмнопрсту";
  struct {
    const char* Name;
    std::optional<std::string> Typed;
    bool Refused;
    std::string Stored;
  } cases[] = {
      {"Cancel", std::nullopt, false, "Петр"},
      {"another's name in other letter case", "иВАН", true, "Петр"},
      {"its own name in other letter case", "ПЕТР", false, "ПЕТР"},
      {"another's name as stored, cut to twenty", twenty + "фх", true, "Петр"},
      {"Ё folds like the other letters", "ёлка", true, "Петр"},
      {"a long new name is cut", "Петр Алексеевич Романов", false, "Петр Алексеевич Рома"},
      {"an empty name", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DeleteKey("SOFTWARE");
    PutName("User1", "Иван");
    PutName("User2", "Петр");
    PutName("User3", twenty);
    PutName("User4", "Ёлка");
    LoadAccounts();
    TZenUser& petr = *FindAccountByName("Петр");
    std::vector<std::string> asked;
    // Returning nullopt stands for Cancel, while an empty string is an answer and empties the
    // name. The lambda refers to the loop's variables and so is set again in each round.
    AccountHooks().InputBox = [&](const std::string& caption, const std::string& prompt) {
      asked = {caption, prompt};
      return c.Typed;
    };
    if (c.Refused) {
      try {
        RenameAccount(petr);
        ADD_FAILURE() << "renamed";
      } catch (const tMessageError& error) {
        EXPECT_STREQ(error.what(), "Такой игрок уже есть.");
      }
    } else {
      RenameAccount(petr);
    }
    // Holds for the refused cases too: the question comes first and the typed name is compared
    // afterwards.
    EXPECT_EQ(asked, (std::vector<std::string>{"Изменение имени игрока", "Введите новое имя"}));
    // The object and the store must agree in both outcomes. After a refusal both still say "Петр".
    EXPECT_EQ(petr.RealName, c.Stored);
    EXPECT_EQ(Store().ReadString(Path("Users\\User2"), "Real Name"), c.Stored);
  }
}

// Wherever a display name comes from, made, renamed or read from the store, it keeps no control
// characters, and they do not count towards its twenty.
TEST_F(Accounts, ADisplayNameKeepsNoControlCharacters) {
  // With nineteen letters, one more fits. In the case built from it, tab and line feed come next
  // and then three letters: dropping the controls before counting keeps "у" as the twentieth,
  // while counting first would have used up the room on the controls.
  const std::string nineteen = "Абвгдежзийклмнопрст";
  struct {
    const char* Name;
    std::string Given, Kept;
  } cases[] = {
      {"tab, line ends", "Ив\tан\r\n", "Иван"},
      {"escape and delete", "\x1b\x7fПетр\x01", "Петр"},
      {"a C1 control in UTF-8", "Ольга\u0085\u009b", "Ольга"},
      {"controls do not count towards the twenty", nineteen + "\t\n" + "уфх", nineteen + "у"},
      {"nothing but controls", "\x02\x03", ""},
  };
  auto fresh = [] {
    Store().DeleteKey("SOFTWARE");
    AccountList().clear();
  };
  // Takes the same text through the three ways a name can come in: made by CreateAccount, typed in
  // RenameAccount, and found in the store by LoadAccounts. The store and list are emptied between
  // them, so that the name of one way does not count as taken for the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fresh();
    EXPECT_EQ(CreateAccount(c.Given, "").RealName, c.Kept);
    EXPECT_EQ(Store().ReadString(Path("Users\\User1"), "Real Name"), c.Kept);

    fresh();
    PutName("User1", "Борис");
    LoadAccounts();
    AccountHooks().InputBox = [&](const std::string&, const std::string&) { return c.Given; };
    RenameAccount(*FindAccountByName("Борис"));
    EXPECT_EQ(Store().ReadString(Path("Users\\User1"), "Real Name"), c.Kept);

    fresh();
    PutName("User1", c.Given);
    LoadAccounts();
    // Searched by the kept form, which for the last case is the empty string: a name of nothing
    // but controls still leaves an account that can be listed and found.
    const TZenUser* found = FindAccountByName(c.Kept);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->KeyName, "User1");
    EXPECT_EQ(found->RealName, c.Kept);
  }
}

TEST_F(Accounts, DeletingRemovesTheWholeAccountAtOnce) {
  PutName("User1", "Анна");
  PutName("User2", "Борис");
  // Subkeys for the personal card and a tournament, so the account is more than one flat key and
  // the deletion has to take the whole branch below it.
  Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name0", "Иванова");
  PutScrambled("Users\\User1\\Tournaments\\Кубок", "Options", "\xFF");
  LoadAccounts();
  TZenUser& anna = *FindAccountByName("Анна");
  DeleteAccount(anna);
  EXPECT_FALSE(Store().KeyExists(Path("Users\\User1")));
  EXPECT_TRUE(Store().KeyExists(Path("Users\\User2")));
  try {
    // The reference is used again after the first deletion, so DeleteAccount has to leave the
    // object alive in the list. The second call finds no key in the store and is refused.
    DeleteAccount(anna);
    ADD_FAILURE() << "deleted twice";
  } catch (const tMessageError& error) {
    EXPECT_STREQ(error.what(), "Операция невозможна");
  }
}

TEST_F(Accounts, ClearingResultsKeepsTheScoreSheetOnly) {
  PutName("User1", "Анна");
  StatRecord record;
  record.Head.DealsPlayed = 60;
  record.Head.Rating = 300;
  for (const char* name : {"StatG_0", "StatG_1", "StatP_1", "StatP_2", "StatP_3"})
    PutScrambled("Users\\User1", name, StatRecordBytes(record));
  PutScrambled("Users\\User1", "State", "DVQ6");
  PutScrambled("Users\\User1", "Conv0", Bytes(DefaultSettingsRecord()));
  CipherReg().WriteCipherText("Users\\User1", "Pool", "1;;;");
  TZenUser account("User1", true);
  // The state before clearing is asserted, because the checks afterwards would also pass on an
  // account whose records had never been read.
  ASSERT_EQ(account.GetRating(1), 300);
  ASSERT_TRUE(account.HasSavedPool());
  ClearResults(account);
  // Five statistics records and State are gone; the name, the settings and the sheet stay. Without
  // its State the sheet is no longer a pool to go on with, so HasSavedPool turns false.
  EXPECT_EQ(Store().ValueNames(Path("Users\\User1")),
            (std::vector<std::string>{"Real Name", "Conv0", "Pool"}));
  EXPECT_EQ(account.Stats[0].DealsPlayed, 0);
  EXPECT_EQ(account.Stats[1].DealsPlayed, 0);
  EXPECT_FALSE(account.HasSavedPool());

  // An account whose key does not exist: clearing must not create the key as a side effect.
  TZenUser missing("User9", false);
  EXPECT_NO_THROW(ClearResults(missing));
  EXPECT_FALSE(Store().KeyExists(Path("Users\\User9")));
}

TEST_F(Accounts, SortingIsStable) {
  struct tEntry {
    const char* Name;
    int Deals;
    float Rating0, Rating1;
  };
  // Latin and Cyrillic letters that look alike are different names here. The deals decide who is
  // rated: b with 10 and A with 49 are below the fifty needed, so their high figures of 900 and
  // 800 must not lift them.
  const std::vector<tEntry> entries = {
      {"b", 10, 900, 0},   {"Б", 60, 300, 700}, {"а", 60, 500, 100},
      {"A", 49, 800, 800}, {"в", 60, 300, 100}, {"a", 60, -20, 100},
  };
  // Mode 1 goes by the first rating, highest first: 500, then Б and в, both 300 and in list order,
  // then -20, then the unrated b and A. Mode 2 uses the second rating, where 700 leads and the
  // three with 100 keep their order. In mode 0, "A" and "a" are equal once folded, so the earlier
  // one stays first. Modes 3 and -1 leave the list as it is.
  struct {
    int Mode;
    std::vector<std::string> Order;
  } cases[] = {
      {0, {"A", "a", "b", "а", "Б", "в"}},  // letter case folded, then by Windows-1251 code
      {1, {"а", "Б", "в", "a", "b", "A"}},  // unrated last, in their order
      {2, {"Б", "а", "в", "a", "b", "A"}},  {3, {"b", "Б", "а", "A", "в", "a"}},
      {-1, {"b", "Б", "а", "A", "в", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    AccountList().clear();
    for (const tEntry& e : entries) {
      // These accounts exist in memory alone and share one key name; sorting looks at the name and
      // the statistics and needs nothing from the store.
      auto account = std::make_unique<TZenUser>("User", false);
      account->RealName = e.Name;
      account->Stats[0].DealsPlayed = account->Stats[1].DealsPlayed = e.Deals;
      account->Stats[0].Rating = e.Rating0;
      account->Stats[1].Rating = e.Rating1;
      AccountList().push_back(std::move(account));
    }
    SortAccounts(c.Mode);
    EXPECT_EQ(Names(), c.Order);
  }
}

TEST_F(Accounts, RatingsShowFromTheFiftiethDeal) {
  struct {
    int Deals;
    float Stored;
    float Rating;
    const char* Text;
  } cases[] = {
      {0, 0, NotRated, "???"},  {49, 512, NotRated, "???"}, {50, 499.5f, 500, "500"},
      {51, 500.5f, 500, "500"}, {52, 501.5f, 502, "502"},   {1000, -73.25f, -73, "-73"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Deals);
    TZenUser account("User1", false);
    account.Stats[1].DealsPlayed = c.Deals;
    account.Stats[1].Rating = c.Stored;
    EXPECT_EQ(account.GetRating(1), c.Rating);
    EXPECT_EQ(RatingText(account, 1), c.Text);
    EXPECT_EQ(RatingText(account, 0), "???");
  }
}

// A crafted record can hold any bits in its rating word: what is no finite number is no rating.
TEST_F(Accounts, ARatingThatIsNoNumberCountsAsMissing) {
  struct {
    const char* Name;
    std::uint32_t Bits;
  } cases[] = {
      {"a quiet NaN", 0x7FC00000u},
      {"a NaN with its sign and payload", 0xFFA00001u},
      {"plus infinity", 0x7F800000u},
      {"minus infinity", 0xFF800000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DeleteKey("SOFTWARE");
    AccountList().clear();
    StatRecord rated;
    rated.Head.DealsPlayed = 60;
    rated.Head.Rating = 300;
    StatRecord crafted = rated;
    // Sets the exact bit pattern. Arithmetic that yields a NaN would not let the test choose the
    // sign and the payload.
    crafted.Head.Rating = std::bit_cast<float>(c.Bits);
    PutName("User1", "Анна");
    PutScrambled("Users\\User1", "StatG_0", StatRecordBytes(crafted));
    PutName("User2", "Борис");
    PutScrambled("Users\\User2", "StatG_0", StatRecordBytes(rated));
    LoadAccounts();
    // Anna has 60 deals, enough to be rated, so the stored number itself is what makes her
    // unrated. A NaN compares false with everything and would break the order that sorting relies
    // on.
    const TZenUser* anna = FindAccountByName("Анна");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->GetRating(0), NotRated);
    EXPECT_EQ(RatingText(*anna, 0), "???");
    // Sorted by rating it goes with the unrated, after every rated account.
    EXPECT_EQ(AccountList().back().get(), anna);

    // The next deal averages in a rating of 0, as a record without one holds.
    AccumulateDealStatistics(crafted, {.Seat = piSouth, .Contract = bcPass, .NormalizedResult = 10});
    EXPECT_FLOAT_EQ(crafted.Head.Rating, 500.0f / 62);
  }
}

TEST_F(Accounts, ComputerPlayersAnswerWithTheirClassesFigures) {
  StatRecord record;
  record.Head.DealsPlayed = 7;
  // Statistics of a computer player are kept under the name of its class and not under Users.
  PutScrambled("Players\\Oru1", "StatG_0", StatRecordBytes(record));
  PutName("User1", "Анна");
  LoadAccounts();
  ASSERT_EQ(AccountList().size(), 6u);  // the five of the roster
  TZenUser* student = FindAccountByKind(2);
  ASSERT_NE(student, nullptr);
  EXPECT_EQ(student->RealName, "Студент");
  EXPECT_FALSE(student->IsHuman());
  EXPECT_EQ(student->AccountKey(), "Players\\Oru1");  // its class, tOru1
  EXPECT_EQ(student->StatKey(), "Players\\Oru1");
  EXPECT_EQ(student->Stats[0].DealsPlayed, 7);
  // The class gives this figure. Only 7 deals are stored, which for a person would mean no rating,
  // and the record read above holds no 445.
  EXPECT_EQ(student->GetRating(0), 445);
  EXPECT_EQ(RatingText(*student, 1), "90");
  EXPECT_EQ(FindAccountByKind(1)->RealName, "Робот");
  EXPECT_EQ(FindAccountByKind(5), nullptr);

  // A player without a class still answers: its key falls back to "Unknown", its rating to 0 and
  // its kind to 255, which is no index of the roster.
  const TZenPlayer unknown("Никто", nullptr);
  EXPECT_EQ(unknown.AccountKey(), "Players\\Unknown");
  EXPECT_EQ(unknown.GetRating(0), 0);
  EXPECT_EQ(unknown.PlayerKindIndex(), 255);
}

// A tournament as an account's view of it sees it.
class tFakeTournament : public tAccountTournament {
 public:
  // The name has separators and a ".." in it on purpose. Taken as it is, it would open further
  // subkeys; made safe, the four characters between the two words become the four underscores of
  // Key below.
  std::string Name = "Кубок\\..\\Зимы", Path = "/srv/турниры/Winter Cup.trn";
  RulesRecord Rules{};
  int Deals = 7;
  bool Generated = false;
  // Calls are noted with their keys in the order they come, so a test can check that a reset is
  // followed by a save, or that nothing was called.
  std::vector<std::string> Calls;

  std::string TournamentName() const override { return Name; }
  std::string TournamentPath() const override { return Path; }
  RulesRecord TournamentRules() const override { return Rules; }
  int TournamentDealCount() const override { return Deals; }
  bool IsGenerated() const override { return Generated; }
  void ResetProgress() override { Calls.push_back("reset"); }
  void LoadProgress(std::string_view key) override { Calls.push_back("load " + std::string(key)); }
  void SaveProgress(std::string_view key) override { Calls.push_back("save " + std::string(key)); }
};

class TournamentView : public Accounts {
 protected:
  // The base part has to run first, because it empties the store and the list; an account made
  // before it would be gone. The pointer stays good since the list owns the object through a
  // unique_ptr.
  void SetUp() override {
    Accounts::SetUp();
    Account = &CreateAccount("Анна", "тайна");
  }
  TZenUser* Account = nullptr;
  tFakeTournament Tournament;
  const std::string Key = "Users\\User1\\Tournaments\\Кубок____Зимы";
};

TEST_F(TournamentView, LivesUnderTheAccountInASafeKey) {
  TTourUser view(*Account, Tournament);
  // The view has the account's name, password and key, but its statistics and rules have a key of
  // their own below it. Two tournaments of one person therefore do not overwrite each other or the
  // person's ordinary pools.
  EXPECT_EQ(view.KeyName, "User1");
  EXPECT_EQ(view.RealName, "Анна");
  EXPECT_TRUE(view.CheckPassword("тайна"));
  EXPECT_EQ(view.AccountKey(), "Users\\User1");
  EXPECT_EQ(view.StatKey(), Key);
  EXPECT_EQ(view.RulesKey(), Key);
  view.ResetProgress();
  EXPECT_EQ(Tournament.Calls, (std::vector<std::string>{"reset", "save " + Key}));
}

TEST_F(TournamentView, TakesItsRulesFromTheTournament) {
  SettingsRecord settings = DefaultSettingsRecord();
  settings[4] = 9;  // DeskDeskColor, the view's own
  settings[18] = 0x20;
  PutScrambled(Key, "Conv0", Bytes(settings));
  // Whether the deals were generated changes the game kind alone; the rules must come through the
  // same both times. The loop's second round also loads the settings that the first round saved.
  for (bool generated : {false, true}) {
    SCOPED_TRACE(generated);
    Tournament.Generated = generated;
    Tournament.Rules = DefaultRulesRecord(0, gyLeningrad);
    Tournament.Rules[0] = gyRostov;
    Tournament.Rules[3] = 0xC1;
    Tournament.Rules[20] = pnWhist8;
    Tournament.Rules[23] = rs3Time;
    Tournament.Rules[35] = DeskFlagTwoPlayers;
    TTourUser view(*Account, Tournament);
    tSettingsDesk desk;
    view.LoadAccount(&desk, false);
    EXPECT_TRUE(view.RulesLoaded);
    EXPECT_EQ(desk.GameLimit, 21);
    EXPECT_EQ(desk.GameStyle, gyRostov);
    EXPECT_EQ(desk.GameKind, generated ? gkTournamentGenerated : gkTournamentFixed);
    EXPECT_EQ(desk.Penalty, pnWhist8);
    EXPECT_EQ(desk.RaspasSliding, rsSliding);
    EXPECT_EQ(desk.JumpBid, jbNo);
    EXPECT_TRUE(desk.AllowBelieving);
    EXPECT_TRUE(desk.AutoWhistControl);
    // Put together from two sources: 0x20 is the view's own stored flag, and the two-player flag,
    // 0x08, comes from the tournament's rules.
    EXPECT_EQ(desk.DeskFlags, 0x28);
    EXPECT_EQ(desk.DeskDeskColor, 9);

    // The view stores its settings under its own key but no rules, neither there nor with the
    // account: they belong to the tournament, and a stored copy could differ from them later.
    view.SaveRules(desk, true, true);
    EXPECT_TRUE(Store().ValueExists(Path(Key), "Conv0"));
    EXPECT_FALSE(Store().ValueExists(Path(Key), "Conv1"));
    EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "Conv1"));
  }
}

TEST_F(TournamentView, SavesItsProgressWithThePool) {
  TTourUser view(*Account, Tournament);
  tSettingsDesk desk;
  StartPool(desk);
  view.NoPoolSaved = false;
  view.SaveAccount(desk);
  EXPECT_TRUE(Store().ValueExists(Path(Key), "State"));
  EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "State"));
  // An ordinary SaveAccount saves the tournament's progress once, under the same key as the deal
  // record, so that both describe the same moment.
  EXPECT_EQ(Tournament.Calls, (std::vector<std::string>{"save " + Key}));

  TTourUser again(*Account, Tournament);
  tSettingsDesk restored;
  EXPECT_TRUE(again.LoadAccount(&restored, true));
  EXPECT_EQ(Tournament.Calls.back(), "load " + Key);

  // Makes the deal record too long, so that SavePool refuses it.
  desk.Recorder->Ident = std::string(MaxStateBytes, 'x');
  Tournament.Calls.clear();
  EXPECT_FALSE(view.SavePool(view.StatKey(), desk));
  EXPECT_TRUE(Tournament.Calls.empty());  // the progress stays with the deal record saved before
}

// The view writes into the tournament's log whatever the account's "Log File" says, and saving it
// leaves that value to the account's own pools.
TEST_F(TournamentView, LogsIntoTheTournamentsLogAndLeavesTheAccountsOwn) {
  Store().WriteString(Path("Users\\User1"), "Log File", "/home/anna/anna.rtf");
  TTourUser view(*Account, Tournament);
  tSettingsDesk desk;
  StartPool(desk);
  view.LoadAccount(&desk, false);
  EXPECT_EQ(CurrentLogFile, "mr.X_Anonimus_Winter Cup.RTF");
  CurrentLogFile = "/home/anna/logs/mr.X_Anonimus_Winter Cup.RTF";  // as the log's writer leaves it
  view.NoPoolSaved = false;
  view.SaveAccount(desk);
  EXPECT_EQ(Store().ReadString(Path("Users\\User1"), "Log File"), "/home/anna/anna.rtf");
  // Building the account with its values read is enough to set the global log name again; no
  // LoadAccount is needed. The view's save must therefore have left "Log File" alone, or the
  // tournament's log would now be used for ordinary pools.
  const TZenUser own("User1", true);  // an ordinary pool reads the account again
  EXPECT_EQ(CurrentLogFile, "/home/anna/anna.rtf");
}

TEST_F(TournamentView, NamesItsLogAfterThePersonalCard) {
  TTourUser view(*Account, Tournament);
  // There is no personal card yet, so fixed words take the place of the person's names; the last
  // part is the tournament file's name without folder and extension.
  EXPECT_EQ(view.LogFileName(), "mr.X_Anonimus_Winter Cup");
  Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name0", "Иванова");
  Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name1", "А/../нна");
  Tournament.Path = "C:\\Турниры\\Кубок.v2.trn";
  // Asked of the same view after the card and the path changed, so the name is worked out anew at
  // each call. The letters are transliterated and made small, "/../" turns into four underscores,
  // the backslashes count as folder separators, and of "Кубок.v2.trn" only the last extension
  // goes.
  EXPECT_EQ(view.LogFileName(), "ivanova_a____nna_kubok.v2");
}

// Names of a thousand characters, in letters of one to four bytes once transliterated: the log's
// name still makes a file, cut between characters, its own and the same at every call.
TEST_F(TournamentView, ALongLogNameIsCutToWhatAFileNameTakes) {
  auto times = [](std::string_view piece, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += piece;
    return text;
  };
  struct {
    const char* Name;
    std::string Name0, Name1, Stem;
  } cases[] = {
      {"a Cyrillic surname", times("Щ", 1000), "Анна", "Кубок"},
      {"a long first name in Greek", "Иванова", times("λ", 1000), "Кубок"},
      {"a tournament file in signs of three bytes", "Иванова", "Анна", times("€", 1000)},
      {"and of four", "Иванова", "Анна", times("😀", 1000)},
      {"all three long", times("Ж", 1000), times("x", 1000), times("ё", 1000)},
  };
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("zen-lognames-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::vector<std::string> names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The two tournaments differ in the last character of the stem, far behind the cut when the
    // stem is long. Their log names must differ all the same, or two tournaments would write into
    // one file.
    for (const std::string& last : {std::string("1"), std::string("2")}) {
      Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name0", c.Name0);
      Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name1", c.Name1);
      Tournament.Path = "/home/anna/" + c.Stem + last + ".trn";
      TTourUser view(*Account, Tournament);
      const std::string name = view.LogFileName();
      EXPECT_LE(name.size(), LogNameBytes);
      EXPECT_EQ(view.LogFileName(), name);
      std::string again;  // whole characters only: decoding and encoding give the same bytes
      // The loop has no step of its own: NextCodePoint moves pos past the character it read. A
      // name cut in the middle of a character would not come back as the same bytes.
      for (std::size_t pos = 0; pos < name.size();) AppendUtf8(again, NextCodePoint(name, pos));
      EXPECT_EQ(again, name);
      for (const char* extension : {".RTF", ".TXT"}) {
        // Opening a real file is the proof that counts, since the extension adds four bytes to the
        // name and the file system sets the limit on the sum.
        std::ofstream file(folder / (name + extension));
        EXPECT_TRUE(file.is_open()) << name << extension;
      }
      names.push_back(name);
    }
  }
  fs::remove_all(folder);
  // Sorted first, because std::unique finds equal neighbours only. Ten names go in, two for each
  // case, and none may repeat.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST_F(TournamentView, ALogNameThatFitsIsNotCut) {
  Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name0", "a");
  Store().WriteString(Path("Users\\User1\\Reg_Info"), "Name1", "b");
  for (std::size_t bytes : {LogNameBytes, LogNameBytes + 1}) {
    SCOPED_TRACE(bytes);
    // The prefix "a_b_" takes four bytes, so the name is exactly bytes long. The first round just
    // fits and must stay whole; the second is one byte over.
    Tournament.Path = std::string(bytes - 4, 'c') + ".trn";
    const std::string name = TTourUser(*Account, Tournament).LogFileName();
    if (bytes == LogNameBytes) {
      EXPECT_EQ(name, "a_b_" + std::string(bytes - 4, 'c'));
    } else {
      EXPECT_EQ(name.size(), LogNameBytes);
      EXPECT_TRUE(name.starts_with("a_b_ccc")) << name;
      // A cut name ends in "~" and sixteen more bytes, so the mark is at the seventeenth place
      // from the end, and the start of the name stays readable.
      EXPECT_EQ(name[LogNameBytes - 17], '~') << name;
    }
  }
}

TEST(SafeNames, NestNoKeysAndLeaveNoFolder) {
  // A single dot is kept, as in "2024.rtf", but a pair becomes two underscores; in "..." the first
  // two go and the third stays. Separators and control characters become one underscore each, and
  // an empty name becomes "_", so the result is never empty or a way up to the parent folder.
  struct {
    const char* Name;
    const char* Safe;
  } cases[] = {
      {"Кубок 2024.rtf", "Кубок 2024.rtf"},    {"a/b\\c", "a_b_c"}, {"../..\\x", "______x"}, {"...", "__."},
      {"tab\tnew\nline\x7F", "tab_new_line_"}, {"", "_"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeName(c.Name), c.Safe) << c.Name;
}

// The account's password is lost to a damage of a store without check lines, read back as far as it
// parses, or was never there: no password opens the account. (With check lines the damage loses the
// whole account, as the damage table shows.)
TEST_F(Accounts, AnAccountWhosePasswordIsLostStaysLocked) {
  // Gives the position of the password's opening quote in the file's text. The damages work from
  // there: the next comma is in the byte list, and one character further is the P of the name.
  const auto passwordLine = [](const std::string& text) { return text.find("\"Password\"=hex:"); };
  struct {
    const char* Name;
    std::function<void(std::string&)> Damage;
  } cases[] = {
      {"a comma of its byte list made a point",
       [&](std::string& text) { text[text.find(',', passwordLine(text))] = '.'; }},
      {"its value name changed", [&](std::string& text) { text[passwordLine(text) + 1] = 'X'; }},
      {"the file cut off before it", [&](std::string& text) { text.resize(passwordLine(text)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DeleteKey("SOFTWARE");
    AccountList().clear();
    CreateAccount("Анна", "тайна");
    CipherReg().WriteText("Users\\User1\\Reg_Info", "Name0", "Анна");  // the key outlives its own lines
    CipherReg().FlushAll();
    // The file has to be flushed before it is read as text. Without check lines the reader cannot
    // see that a line was changed and keeps whatever still parses, which is the situation meant
    // here.
    std::string text = Unchecked(ReadFileBytes(Store().File()).value_or(""));
    c.Damage(text);
    ASSERT_TRUE(WriteFileAtomic(Store().File(), text));
    Store().DiscardChanges();  // read again, as at a start
    LoadAccounts();
    TZenUser* account = nullptr;
    for (const auto& listed : AccountList())
      if (listed->KeyName == "User1") account = listed.get();
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->PasswordDamaged);
    // The empty password matters most: if a lost password were read as an empty one, the account
    // would open to anybody. The right one fails as well, as there is nothing left to compare it
    // with.
    for (const char* typed : {"", "тайна"}) EXPECT_FALSE(account->CheckPassword(typed)) << typed;
  }
}

// A key line damaged into another account's key, or so that it no longer says whose it is: the
// account whose line it was loses its values, its card with them, and is told by the name its lost
// lines hold; every other account keeps its own. The store as the program keeps it: the program
// folder at its root, then the owner's account and the others, each with a personal card.
TEST_F(Accounts, AKeyLineDamagedLosesItsOwnAccountAloneAndNamesIt) {
  const std::vector<std::string> three{"Иван", "Анна", "Борис"};
  std::vector<std::string> ten;
  // Ten accounts are needed for the case where "User1]" becomes "User10": that must be the key of
  // another existing account. Two digits keep "Игрок01" from being the beginning of "Игрок10".
  for (int n = 1; n <= 10; ++n) ten.push_back(n < 10 ? "Игрок0" + std::to_string(n) : "Игрок10");
  // The first account of each list is made by LoadAccounts from the registered owner and so has an
  // empty password. The others get one that contains their name, which shows at once if a password
  // ended up with the wrong account.
  auto password = [](std::string_view name) {
    return name == "Иван" || name == "Игрок01" ? "" : "к" + std::string(name);
  };
  auto card = [](std::string_view name) { return "Карточка " + std::string(name); };
  const std::string key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User";
  const std::string except = "Прочитано всё, кроме:\r\n";
  struct {
    const char* Name;
    const std::vector<std::string>& Accounts;
    std::string From, To;           // the first From in the file becomes To
    std::vector<std::string> Lost;  // the accounts that are gone
    std::string Told;               // what the start says was read and lost
    std::string Unnamed = {};       // the account that lost its name alone, and is listed by its key
    bool Cards = true;
    // With check lines, where they tell more: the accounts that are gone, and what the start says.
    std::optional<std::vector<std::string>> CheckedLost = std::nullopt;
    std::string CheckedTold = {};
  } cases[] = {
      {"the 3 of User3 made 1",
       three,
       key + "3]",
       key + "1]",
       {"Борис"},
       except + "все записи игрока Борис (имя, пароль, личная карточка)"},
      {"User2 made User3",
       three,
       key + "2]",
       key + "3]",
       {"Анна"},
       except + "все записи игрока Анна (имя, пароль, личная карточка)"},
      // Without the cards nothing tells which line is the damaged one: neither is read as its key.
      {"User2 made User3, no cards",
       three,
       key + "2]",
       key + "3]",
       {"Анна", "Борис"},
       except + "все записи игрока Анна (имя, пароль)\r\nвсе записи игрока Борис (имя, пароль)",
       {},
       false,
       std::vector<std::string>{"Анна"},
       except + "все записи игрока Анна (имя, пароль)"},
      {"the ] of User1 made 0",
       ten,
       key + "1]",
       key + "10",
       {"Игрок01"},
       except + "все записи игрока Игрок01 (имя, пароль, личная карточка)"},
      {"the line end after a key line lost",
       three,
       key + "2]\n",
       key + "2]",
       {"Анна"},
       except + "все записи игрока Анна (имя, пароль, личная карточка)"},
      {"a damaged hive name",
       three,
       key + "2]",
       "[HKEY_LOCAL_MACHINX\\SOFTWARE\\Zentavel\\Users\\User2]",
       {"Анна"},
       except + "все записи игрока Анна (имя, пароль, личная карточка)"},
      {"a NUL in a key line",
       three,
       key + "2]",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zent" + std::string(1, '\0') + "vel\\Users\\User2]",
       {"Анна"},
       except + "все записи игрока Анна (имя, пароль, личная карточка)"},
      {"a lost name",
       three,
       "\"Real Name\"=\"Анна\"",
       "\"Real Name\"=\"Анна",
       {"Анна"},
       except + "все записи игрока Анна (имя, пароль, личная карточка)"},
      {"a damaged end line",
       three,
       "\n; end of the store",
       "\n; end of the stXre",
       {},
       "Прочитано всё, ничего не потеряно."},
  };
  std::string made;
  for (const auto& c : cases)
    for (const bool checked : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (checked ? ", with check lines" : ", without check lines"));
      const std::vector<std::string>& lost = checked && c.CheckedLost ? *c.CheckedLost : c.Lost;
      const std::string& toldNow = checked && c.CheckedLost ? c.CheckedTold : c.Told;
      const std::string unnamed = checked && c.CheckedLost ? "" : c.Unnamed;
      if (checked) {  // the store made once for both forms: its passwords take a while to hash
        Store().DeleteKey("SOFTWARE");
        AccountList().clear();
        CipherReg().WriteText("", "Zentavel", "/opt/zentavel/");
        SetOwner(c.Accounts[0]);
        LoadAccounts();
        for (std::size_t n = 1; n < c.Accounts.size(); ++n)
          CreateAccount(c.Accounts[n], password(c.Accounts[n]));
        for (std::size_t n = 0; n < c.Accounts.size() && c.Cards; ++n)
          CipherReg().WriteText("Users\\User" + std::to_string(n + 1) + "\\Reg_Info", "Name0",
                                card(c.Accounts[n]));
        CipherReg().FlushAll();
        // Takes the messages that are waiting already, so that those read after the damage belong
        // to this case alone.
        CipherReg().TakeProblemTexts();  // the damages of the tests before
        made = ReadFileBytes(Store().File()).value_or("");
      }
      std::string text = checked ? made : Unchecked(made);
      ASSERT_NE(text.find(c.From), std::string::npos);
      // Replaces the first match only. In the cases for User2 and User3 that is the account's own
      // key line and not the line of its card below, because the "]" in the pattern rules out
      // longer keys.
      text.replace(text.find(c.From), c.From.size(), c.To);
      ASSERT_TRUE(WriteFileAtomic(Store().File(), text));
      Store().DiscardChanges();  // read again, as at a start
      const std::vector<std::string> told = CipherReg().TakeProblemTexts();
      EXPECT_EQ(told.size(), 1u);
      EXPECT_TRUE(!told.empty() && told[0].ends_with("\r\n" + toldNow)) << (told.empty() ? "" : told[0]);
      LoadAccounts();
      // Every account left is one of those written, under its own key, with its own name, password
      // and card; none is left without a name but one whose name alone was lost.
      std::vector<std::string> listed;
      for (const auto& account : AccountList()) {
        if (!account->IsHuman()) continue;
        const bool byKey = account->RealName == account->KeyName;
        listed.push_back(byKey ? unnamed : account->RealName);
        const auto at = std::ranges::find(c.Accounts, listed.back());
        if (at == c.Accounts.end()) {
          ADD_FAILURE() << "an account no one made: " << account->KeyName << " " << account->RealName;
          continue;
        }
        // Accounts were made in the order of the list, so the one at index 2 must still be User3.
        // An account read under a neighbour's key would fail here, even if its name were right.
        EXPECT_EQ(account->KeyName, "User" + std::to_string(at - c.Accounts.begin() + 1));
        EXPECT_TRUE(account->CheckPassword(password(*at))) << *at;
        EXPECT_EQ(CipherReg().ReadText(account->AccountKey() + "\\Reg_Info", "Name0", ""),
                  c.Cards ? card(*at) : "");
      }
      // Counts the keys in the store as well as the listed accounts, so that no half-read key
      // stays behind unseen.
      EXPECT_EQ(Store().KeyNames(Path("Users")).size(), listed.size());
      for (const std::string& name : c.Accounts)
        EXPECT_EQ(std::ranges::find(listed, name) == listed.end(),
                  std::ranges::find(lost, name) != lost.end())
            << name;
    }
}

// A display name that a program of the original code page stored reads as its letters.
TEST_F(Accounts, ANameStoredInWindows1251ReadsAsText) {
  // The bytes are Windows-1251 and not valid UTF-8, which is how the reader can tell. The second
  // name is in UTF-8 and must not be converted again.
  Store().WriteString(Path("Users\\User1"), "Real Name", "\xC0\xED\xED\xE0 \xCF.");  // "Анна П."
  Store().WriteString(Path("Users\\User2"), "Real Name", "Борис");
  LoadAccounts();
  std::vector<std::string> names;
  for (const auto& account : AccountList())
    if (account->IsHuman()) names.push_back(account->RealName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Анна П.", "Борис"}));
  // The converted name also takes part in comparisons: it is found in another letter case, and
  // making an account of the same name is refused.
  EXPECT_NE(FindAccountByName("анна п."), nullptr);
  EXPECT_THROW(CreateAccount("Анна П.", ""), tMessageError);
}

// A score sheet that cannot be read does not stop the pool: it goes on with an empty sheet, and
// the person is told.
TEST_F(Accounts, ADamagedScoreSheetIsToldAndThePoolGoesOn) {
  TZenUser& account = CreateAccount("Анна", "");
  tSettingsDesk desk;
  // Sheet, deal and settings are all saved, and afterwards Pool alone is spoilt. Unlike a damaged
  // State, which stops the load, this costs the score but not the deal.
  const std::string before = SavePoolUnderWay(account, desk);
  std::string stored = Store().ReadValue(Path("Users\\User1"), "Pool").value().Data;
  stored[5] ^= 1;  // the check word fails
  Store().WriteBinary(Path("Users\\User1"), "Pool", stored);
  TZenUser again("User1", false);
  tSettingsDesk restored;
  EXPECT_TRUE(again.LoadAccount(&restored, true));
  EXPECT_EQ(Shown, std::vector<std::string>{
                       "Запись пули игрока Анна была повреждена: пуля продолжена с пустой записью."});
  // Compared with the sheet of a newly made desk, so the test does not need to know how an empty
  // sheet is written.
  EXPECT_EQ(restored.GetScoreSheet(), tSettingsDesk().GetScoreSheet());
  std::string after;
  restored.Recorder->SaveToStream(after);
  EXPECT_EQ(after, before);
}

// The job of a child process, variable=file|word|count: the process works on the store at file from
// now on.
std::pair<std::string, int> TakeJob(const char* variable) {
  // The caller must have checked that the variable is set, because a string cannot be made from a
  // null pointer. It must also come before the first use of the store in the process, which takes
  // its file from the variable set below.
  const std::string text = std::getenv(variable);
  const std::size_t a = text.find('|'), b = text.find('|', a + 1);
  ::setenv("ZENTAVEL_REGISTRY", text.substr(0, a).c_str(), 1);
  // From "/tmp/r.reg|make|20" this gives "make" and 20. The path is cut at the first bar, so it
  // cannot contain one itself.
  return {text.substr(a + 1, b - a - 1), std::stoi(text.substr(b + 1))};
}

// One of the processes of the race tests: ZEN_ACCOUNT_RACER=file|job|count. "make" makes the
// accounts "Имя" + 0.. count - 1, a name that is taken refused; "delete" and "rename" work on every
// account of the store as the process found it, "delete" from the last.
TEST(AccountRacer, DISABLED_WorksOnTheStoreNamed) {
  ASSERT_NE(std::getenv("ZEN_ACCOUNT_RACER"), nullptr);
  const auto [job, count] = TakeJob("ZEN_ACCOUNT_RACER");
  // Lets a step succeed or be refused for the one expected reason. A message with another text
  // fails the worker, and through its exit status the parent's test.
  auto refused = [](const std::function<void()>& step, const char* why) {
    try {
      step();
    } catch (const tMessageError& error) {
      EXPECT_STREQ(error.what(), why);
    }
  };
  if (job == "make")
    for (int i = 0; i < count; ++i)
      refused([&] { CreateAccount("Имя" + std::to_string(i), ""); }, "Такой игрок уже есть.");
  // Read once, after which the worker goes on with this picture of the store while the other
  // process changes it. That is how a step can meet an account that is already gone.
  LoadAccounts();
  int renamed = 0;
  AccountHooks().InputBox = [&](const std::string&, const std::string&) {
    return "Новое имя " + std::to_string(renamed++);
  };
  // The two go through the accounts from both ends, each step written at once, as a game writes it
  // soon after: they meet, and each finds some accounts already dealt with by the other.
  std::vector<TZenUser*> accounts;
  for (const auto& account : AccountList())
    if (account->IsHuman()) accounts.push_back(account.get());
  if (job == "delete") std::reverse(accounts.begin(), accounts.end());
  for (TZenUser* account : accounts) {
    if (job == "delete") refused([&] { DeleteAccount(*account); }, "Операция невозможна");
    if (job == "rename") refused([&] { RenameAccount(*account); }, "Операция невозможна");
    // Flushing after each step makes the change visible to the other process right away. Saved up
    // to the end, the two would hardly meet.
    CipherReg().FlushAll();
  }
  EXPECT_FALSE(CipherReg().Store().IsDirty());
}

class AccountRace : public testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zen-accounts-race-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removed before it is made, in case an earlier process with the same number left a folder of
    // this name behind.
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Starts one process for each job and gives back their exit statuses, so a result of zeros means
  // that every worker's own checks passed. The worker is a disabled test, so the filter alone
  // would not run it; the first option is needed as well.
  std::vector<int> Run(const std::vector<std::string>& jobs, int count) {
    std::vector<std::string> given;
    for (const std::string& job : jobs)
      given.push_back(File().string() + "|" + job + "|" + std::to_string(count));
    return RunSelfPerJob(
        "ZEN_ACCOUNT_RACER", given,
        {"--gtest_also_run_disabled_tests", "--gtest_filter=AccountRacer.DISABLED_WorksOnTheStoreNamed"});
  }
  fs::path File() const { return Folder / "registry.reg"; }

  static constexpr std::string_view Users = "SOFTWARE\\Zentavel\\Users";
  fs::path Folder;
};

TEST_F(AccountRace, ThreeProcessesMakingTheSameNamesMakeEachOnce) {
  constexpr int count = 20;
  EXPECT_EQ(Run({"make", "make", "make"}, count), std::vector<int>(3, 0));
  tRegistry store(File());
  // A multiset keeps duplicates. With a set, a name made by two processes under two keys would
  // look the same as one made once.
  std::multiset<std::string> names;
  for (const std::string& key : store.KeyNames(Users))
    names.insert(store.ReadString(std::string(Users) + "\\" + key, "Real Name").value_or(""));
  std::multiset<std::string> expected;
  for (int i = 0; i < count; ++i) expected.insert("Имя" + std::to_string(i));
  EXPECT_EQ(names, expected);
}

TEST_F(AccountRace, ARenameRacingADeleteLeavesNoKeyWithoutItsPassword) {
  constexpr int count = 200;
  {
    // The block ends the store's life before the children start, so the seeded accounts have to be
    // in the file by then and no open store of the parent takes part in the race.
    tRegistry store(File());
    for (int i = 1; i <= count; ++i) {
      const std::string key = std::string(Users) + "\\User" + std::to_string(i);
      store.WriteString(key, "Real Name", "Имя" + std::to_string(i));
      store.WriteBinary(key, "Password", "a hash");
    }
  }
  EXPECT_EQ(Run({"rename", "delete"}, count), std::vector<int>(2, 0));
  tRegistry store(File());
  // A rename that wrote its name into a key just deleted would bring the key back with a name and
  // no password. The loop below then names the keys for which that happened.
  EXPECT_TRUE(store.KeyNames(Users).empty());  // every account deleted, none made again by a rename
  for (const std::string& key : store.KeyNames(Users))
    EXPECT_TRUE(store.ValueExists(std::string(Users) + "\\" + key, "Password")) << key;
}

// One of the processes of the test below: ZEN_ACCOUNT_MAKER=file|prefix|count makes that many
// accounts in the store at file, as a game does (each one flushed at once, the last user noted).
TEST(AccountMaker, DISABLED_MakesAccountsInTheStoreNamed) {
  ASSERT_NE(std::getenv("ZEN_ACCOUNT_MAKER"), nullptr);
  const auto [prefix, count] = TakeJob("ZEN_ACCOUNT_MAKER");
  for (int i = 0; i < count; ++i) {
    // The three makers use different prefixes, so no name is refused; what they compete for is the
    // smallest free key, which two processes could both see as free.
    const TZenUser& made = CreateAccount(prefix + std::to_string(i), "");
    CipherReg().WriteText("", "Last User", made.KeyName);
    CipherReg().FlushAll();
  }
  EXPECT_FALSE(CipherReg().Store().IsDirty());
  EXPECT_TRUE(CipherReg().TakeProblemTexts().empty());
}

TEST(AccountsAtOnce, ThreeProcessesMakingFortyEachKeepEveryAccount) {
  const fs::path folder = fs::temp_directory_path() / ("zen-accounts-race-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "registry.reg";
  constexpr int count = 40;
  const std::vector<std::string> prefixes = {"Анна", "Борис", "Вера"};
  std::vector<std::string> jobs;
  for (const std::string& prefix : prefixes)
    jobs.push_back(file.string() + "|" + prefix + "|" + std::to_string(count));
  const std::vector<int> statuses =
      RunSelfPerJob("ZEN_ACCOUNT_MAKER", jobs,
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=AccountMaker.DISABLED_MakesAccountsInTheStoreNamed"});
  EXPECT_EQ(statuses, std::vector<int>(jobs.size(), 0));
  tRegistry store(file);
  const std::string users = "SOFTWARE\\Zentavel\\Users";
  const std::vector<std::string> keys = store.KeyNames(users);
  // Three prefixes with forty accounts each make 120 keys. Two processes that took the same number
  // would leave fewer, as one account would overwrite the other.
  EXPECT_EQ(keys.size(), prefixes.size() * count);
  std::set<std::string> names;
  for (const std::string& key : keys)
    names.insert(store.ReadString(users + "\\" + key, "Real Name").value_or(""));
  for (const std::string& prefix : prefixes)
    for (int i = 0; i < count; ++i) EXPECT_TRUE(names.contains(prefix + std::to_string(i))) << prefix << i;
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask drops the file type from the mode. The store holds password hashes, so no one but its
  // owner may read or write it, also after several processes have written the file anew.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  fs::remove_all(folder);
}

TEST(LogFiles, LiveInTheProgramsDataFolder) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied before the first setenv, since the pointer from getenv may no longer be good once the
  // variable changes. Later on saved is only compared with null, to tell whether the variable was
  // set at all.
  const std::string before = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", "/var/tmp/zen-data", 1);
  EXPECT_EQ(LogFolder(), "/var/tmp/zen-data/zentavel/logs");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: the home folder's default
  EXPECT_EQ(LogFolder().filename(), "logs");
  // The home folder differs between machines, so the default is checked by its shape: absolute,
  // with the usual data folder inside it.
  EXPECT_TRUE(LogFolder().is_absolute());
  EXPECT_NE(LogFolder().string().find("/.local/share/zentavel/"), std::string::npos);
  if (saved)
    ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
