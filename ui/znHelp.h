#pragma once
// The help files and the links of the help menu. A help file is named beside the program (or in the
// folder of the language's help file) and opened at a topic; web and mail addresses go to the
// desktop, and only as http:// and mailto: addresses, so that no stored text is ever run.
//
// The program names its help files as "zentavel.hlp", "rules.hlp" ...; each is an HTML document of
// the same name in lower case with ".html", and a topic is an anchor in it. They are shown in a
// window of our own with a QTextBrowser: it comes with the widgets the program is built on, shows
// the documents as they lie beside the program, and lets the program tell a missing topic itself;
// Qt Assistant would need a separate program, help collections compiled at build time and a remote
// control to reach a topic.
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The folder of the program's own help documents: the program's folder unless set.
std::filesystem::path& HelpHome();
// Where a language keeps its help when the registry names no file of it: the English documents
// lie in "english" below the program's own, every other language reads the Russian ones.
std::filesystem::path LanguageHelpFolder(std::string_view language);
// The document that stands for a help file name: the name in lower case, with ".html".
std::filesystem::path HelpDocument(const std::filesystem::path& file);
// Whether the document holds the topic as an anchor (<a name=...> or an id); the empty topic is
// its beginning.
bool HelpHasTopic(const std::filesystem::path& document, const std::string& topic);

// Shows a help document that exists at the topic (empty: its beginning); false when it could not.
// The program's own viewer is the help window below. Tests replace it.
using tHelpViewer = std::function<bool(const std::filesystem::path& document, const std::string& topic)>;
tHelpViewer& HelpViewer();

// The help window: one for the program, not modal, so the game goes on beside it. Its links lead to
// the other help documents through the same checks as the menu; web and mail links go to the desktop.
class TZenHelp : public QWidget {
  Q_OBJECT
 public:
  TZenHelp();
  // The document at the topic; the topic must be in it.
  void Open(const std::filesystem::path& document, const std::string& topic);
  // The topic shown, with the document's folder as its base for relative links.
  QTextBrowser* Browser;
  QPushButton *bBack, *bForward, *bHome, *bClose;

 private:
  void Follow(const QUrl& link);
  void Translate();
};
// The help window once shown, until it is closed; none before.
TZenHelp* HelpWindow();
void CloseHelpWindow();
// Opens an address through the desktop; false when nothing took it. Tests replace it.
std::function<bool(const QUrl& address)>& DesktopOpener();

// A bare name lies in the help home. A missing document, a missing topic (the document is then shown
// at its beginning) and a document the viewer refuses are told; the result is whether the topic
// was shown.
bool ShowHelpFile(const std::filesystem::path& file, const std::string& topic);
// "zentavel.hlp" in the folder of the application's help file, at its contents.
bool ShowHelpContents();
// The application's help file becomes the file of that name in its folder, shown at the topic.
bool ShowHelpTopic(std::string_view fileName, const std::string& topic);
// A help-menu entry by its hint: the file hint + ".hlp" at the topic hint + "_Main".
bool ShowHelpEntry(std::string_view hint);
// "/vovav": the code in the language the person chose last (the root value "Language"), from that
// language's help folder.
bool ShowVovav();
// The delivery terms: "zentavel.hlp" at the topic "Pay", in the language's folder like the rest of
// the menu.
bool ShowDeliveryTerms();

// "http://" + address; an address that makes no http address with a host is not opened.
QUrl WebAddress(std::string_view address);
// Addresses in the domains kept for examples ("example.org", "www.example.ru" ...): they stand where
// no real address has been set, and are told as such instead of being opened.
bool IsPlaceholderAddress(const QUrl& address);
bool OpenWebAddress(std::string_view address);
// The web link stored under "http" by that name ("home", "news", "club", "ureg").
bool OpenWebLink(std::string_view name);
// The contact items of the help menu, each caption ending with its address: installation data.
inline constexpr const char* ContactCaptions[] = {"Служба поддержки support@zentavel.example.org"};
// The address that a contact caption ends with, as a mailto: address with the program's subject.
QUrl MailAddress(std::string_view caption);
bool OpenMailContact(std::string_view caption);
