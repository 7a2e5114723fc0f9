/*
 * Finds and shows help pages, and passes web and mail addresses to the desktop. Requests for help
 * meet in ShowHelpFile, which checks the page and its topic and hands them to HelpViewer, whose
 * default keeps one window and reuses it where it can. Links clicked there return through Follow
 * to ShowHelpFile, OpenWebAddress or OpenMailContact; the last two end in Open, which refuses
 * placeholder addresses before DesktopOpener is called. HelpHome, HelpViewer and DesktopOpener
 * return references to static objects, so assigning to them changes later calls.
 */
#include "ui/znHelp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "ui/znAbout.h"
#include "ui/znUnstl.h"
#include "ui/znUtils.h"

namespace fs = std::filesystem;

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// ShowHelpTopic replaces the file name in ApplicationHelpFile but builds it on this folder, so
// bare file names leave the folder unchanged.
fs::path HelpFolder() {
  return fs::path(ApplicationHelpFile()).parent_path();
}

bool Open(const QUrl& address) {
  if (IsPlaceholderAddress(address)) {
    ShowInfo({"Настоящий адрес не задан: % - только образец.", address.toDisplayString().toStdString()});
    return false;
  }
  if (address.isValid() && DesktopOpener()(address)) return true;
  ShowError({"Не удалось открыть %.", address.toDisplayString().toStdString()});
  return false;
}

// The window deletes itself on closing; QPointer then turns null, so no caller meets a dead
// window.
QPointer<TZenHelp>& TheHelpWindow() {
  static QPointer<TZenHelp> window;
  return window;
}

}  // namespace

// Filled on first use. Setting it to an empty path brings back the program folder at the next
// call.
fs::path& HelpHome() {
  static fs::path home;
  if (home.empty()) home = ProgramFolder();
  return home;
}

fs::path LanguageHelpFolder(std::string_view language) {
  return EqualText(language, "English") ? HelpHome() / "english" : HelpHome();
}

// Maps the name asked for to the page on disk: "Vovav.hlp" becomes "vovav.html" in the same
// folder. The unsigned char keeps non-ASCII bytes from reaching tolower as negative values.
fs::path HelpDocument(const fs::path& file) {
  std::string stem = file.stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  return file.parent_path() / (stem + ".html");
}

// An empty topic is found without reading the file; an unreadable file has no topics. The topic is
// escaped, so its characters match literally, in their own case and within double quotes.
bool HelpHasTopic(const fs::path& document, const std::string& topic) {
  if (topic.empty()) return true;
  const std::optional<std::string> text = ReadFileBytes(document);
  if (!text) return false;
  const QRegularExpression anchor("\\b(name|id)\\s*=\\s*\"" + QRegularExpression::escape(Utf8(topic)) + "\"");
  return anchor.match(QString::fromUtf8(*text)).hasMatch();
}

tHelpViewer& HelpViewer() {
  static tHelpViewer viewer = [](const fs::path& document, const std::string& topic) {
    TZenHelp* window = TheHelpWindow();
    // A window opened under a modal dialog (the conventions' "Справка") must take input beside it.
    QWidget* modal = QApplication::activeModalWidget();
    // Without a modal dialog both sides are null for a top-level window, which is then reused. A
    // dialog opened or closed since calls for a new window.
    if (!window || window->parentWidget() != modal) {
      if (window) {  // later: a link of the window itself may have led here
        window->hide();
        window->deleteLater();
      }
      window = new TZenHelp;
      // Qt::Window keeps it a window of its own although the dialog is its parent. The dialog's
      // destruction takes it along.
      if (modal) window->setParent(modal, Qt::Window);
      // Where a window manager puts it, its bottom may run off the screen.
      CentreOnScreen(*window);
      // The pointer moves to the new window before the old one is deleted, so that deletion cannot
      // clear it.
      TheHelpWindow() = window;
    }
    window->Open(document, topic);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
  };
  return viewer;
}

TZenHelp* HelpWindow() {
  return TheHelpWindow();
}

// Deletes at once, unlike the viewer's deleteLater, so it must not be called from the window's own
// signals. With no window open it does nothing.
void CloseHelpWindow() {
  delete TheHelpWindow();
}

// The buttons get their texts from Translate, which Open calls.
TZenHelp::TZenHelp() {
  setObjectName("ZenHelp");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 560);
  Browser = new QTextBrowser(this);
  Browser->setObjectName("Browser");
  Browser->setOpenLinks(false);  // every link goes through the checks of Follow
  bBack = new QPushButton(this);
  bForward = new QPushButton(this);
  bHome = new QPushButton(this);
  bClose = new QPushButton(this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {bHome, bBack, bForward}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(bClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(Browser);
  connect(Browser, &QTextBrowser::anchorClicked, this,
          PersonAction([this](const QUrl& link) { Follow(link); }));
  connect(Browser, &QTextBrowser::backwardAvailable, bBack, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, bForward, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(Browser->documentTitle()); });
  connect(bBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(bForward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
  connect(bHome, &QPushButton::clicked, this, [this] {
    // Goes to the top of the page being read, not to the contents: only the fragment is dropped.
    QUrl start = Browser->source();
    start.setFragment({});
    Browser->setSource(start);
  });
  connect(bClose, &QPushButton::clicked, this, &QWidget::close);
  // The browser's signals report later changes only, so the state before the first page is set
  // here.
  bBack->setEnabled(false);
  bForward->setEnabled(false);
}

void TZenHelp::Translate() {
  bHome->setText(Utf8(TranslateText("В начало")));
  bBack->setText(Utf8(TranslateText("Назад")));
  bForward->setText(Utf8(TranslateText("Вперед")));
  bClose->setText(Utf8(TranslateText("Закрыть")));
}

// Translating on each call lets an open window follow a change of language.
void TZenHelp::Open(const fs::path& document, const std::string& topic) {
  Translate();
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(document.string()));
  if (!topic.empty()) url.setFragment(Utf8(topic));
  Browser->setSource(url);
  // The anchor is reached again once the window has its size: a page laid out narrower scrolls less.
  if (!topic.empty())
    QTimer::singleShot(0, Browser,
                       [browser = Browser, anchor = Utf8(topic)] { browser->scrollToAnchor(anchor); });
}

// Resolving against the current page turns a bare "#Pay" into that page with its fragment. Local
// links go through ShowHelpFile, so a link to a .hlp file also reaches its .html page.
void TZenHelp::Follow(const QUrl& link) {
  const QUrl target = Browser->source().resolved(link);
  if (target.isLocalFile()) {
    ShowHelpFile(fs::path(target.toLocalFile().toStdString()), target.fragment().toStdString());
    return;
  }
  if (target.scheme() == "http" || target.scheme() == "https") {
    // RemoveScheme leaves "//host/path"; mid(2) cuts the slashes because WebAddress adds its own
    // prefix.
    OpenWebAddress(target.toString(QUrl::RemoveScheme).mid(2).toStdString());
    return;
  }
  if (target.scheme() == "mailto") {
    OpenMailContact(target.path().toStdString());
    return;
  }
  ShowError({"Не удалось открыть %.", target.toDisplayString().toStdString()});
}

std::function<bool(const QUrl&)>& DesktopOpener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& address) {
    return QDesktopServices::openUrl(address);
  };
  return opener;
}

// A relative file is taken from HelpHome. A missing page is an error; a missing topic is told, yet
// the page still opens at its top and the result is false.
bool ShowHelpFile(const fs::path& file, const std::string& topic) {
  const fs::path path = HelpDocument(file.is_absolute() ? file : HelpHome() / file);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    ShowError({"Файл справки % не найден.", path.string()});
    return false;
  }
  const bool found = HelpHasTopic(path, topic);
  if (!found) ShowError({"В файле справки % нет раздела \"%\".", path.string(), topic});
  if (HelpViewer()(path, found ? topic : std::string())) return found;
  ShowError({"Не удалось открыть %.", path.string()});
  return false;
}

bool ShowHelpContents() {
  return ShowHelpFile(HelpFolder() / "zentavel.hlp", "");
}

bool ShowVovav() {
  // The stored language is applied before the page opens, because opening it translates the
  // window's buttons.
  ApplyLanguage(CipherReg().ReadText("", "Language", ""));
  return ShowHelpFile(HelpFolder() / "Vovav.hlp", "");
}

bool ShowHelpTopic(std::string_view fileName, const std::string& topic) {
  ApplicationHelpFile() = (HelpFolder() / fileName).string();
  return ShowHelpFile(ApplicationHelpFile(), topic);
}

// One hint gives both names: "Pool" opens pool.html at "Pool_Main". Only the file name is
// lowercased.
bool ShowHelpEntry(std::string_view hint) {
  return ShowHelpTopic(std::string(hint) + ".hlp", std::string(hint) + "_Main");
}

bool ShowDeliveryTerms() {
  return ShowHelpFile(HelpFolder() / "zentavel.hlp", "Pay");
}

// Looks at the last two labels of the host: "www", "example", "com" match by the second to last,
// "mail", "test" by the last. A host of one label never matches. For mail the part after the last
// "@" is tested as a host.
bool IsPlaceholderAddress(const QUrl& address) {
  const QStringList labels = address.host().toLower().split('.');
  if (address.scheme() == "mailto") {
    const QString domain = address.path().section('@', -1).toLower();
    return IsPlaceholderAddress(QUrl("http://" + domain));
  }
  return labels.size() >= 2 && (labels[labels.size() - 2] == "example" || labels.back() == "example" ||
                                labels.back() == "invalid" || labels.back() == "test");
}

// Takes an address without its scheme. An empty QUrl means it cannot be used, which OpenWebAddress
// tests.
QUrl WebAddress(std::string_view address) {
  const QUrl url("http://" + Utf8(address), QUrl::StrictMode);
  return url.isValid() && url.scheme() == "http" && !url.host().isEmpty() ? url : QUrl();
}

bool OpenWebAddress(std::string_view address) {
  const QUrl url = WebAddress(address);
  if (url.isEmpty()) {
    ShowError({"Не удалось открыть %.", "http://" + std::string(address)});
    return false;
  }
  return Open(url);
}

bool OpenWebLink(std::string_view name) {
  return OpenWebAddress(CipherReg().ReadText("http", name, ""));
}

QUrl MailAddress(std::string_view caption) {
  QString address = Utf8(caption).trimmed();
  // Keeps the last word of the caption. Without a space lastIndexOf gives -1, so mid(0) keeps the
  // whole text.
  address = address.mid(address.lastIndexOf(' ') + 1);
  if (!address.contains('@')) return {};
  QUrl url;
  url.setScheme("mailto");
  url.setPath(address, QUrl::DecodedMode);  // a "?" or "&" in the caption stays part of the address
  // The subject is encoded beforehand, since StrictMode does not mend a raw space.
  url.setQuery("subject=" + QUrl::toPercentEncoding("zentavel " + Utf8(ProgramVersion)), QUrl::StrictMode);
  return url;
}

bool OpenMailContact(std::string_view caption) {
  const QUrl url = MailAddress(caption);
  if (url.isEmpty()) {
    ShowError({"Не удалось открыть %.", std::string(caption)});
    return false;
  }
  return Open(url);
}
