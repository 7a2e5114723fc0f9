#pragma once
// The help files and the links of the help menu. A help file is named beside the program (or in the
// folder of the language's help file) and opened at a topic; web and mail addresses go to the
// desktop, and only as http:// and mailto: addresses, so that no stored text is ever run.
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Shows a help file that exists at the topic (empty: its contents); false when it could not. The
// desktop's viewer knows no topics and shows the whole file. Tests replace it.
using tHelpViewer = std::function<bool(const std::filesystem::path& file, const std::string& topic)>;
tHelpViewer& HelpViewer();
// Opens an address through the desktop; false when nothing took it. Tests replace it.
std::function<bool(const QUrl& address)>& DesktopOpener();

// A bare name lies beside the program. A missing file, or one the viewer refuses, is told.
bool ShowHelpFile(const std::filesystem::path& file, const std::string& topic);
// "zentavel.hlp" in the folder of the application's help file, at its contents.
bool ShowHelpContents();
// The application's help file becomes the file of that name in its folder, shown at the topic.
bool ShowHelpTopic(std::string_view fileName, const std::string& topic);
// A help-menu entry by its hint: the file hint + ".hlp" at the topic hint + "_Main".
bool ShowHelpEntry(std::string_view hint);
// The delivery terms: "zentavel.hlp" beside the program at the topic "Pay".
bool ShowDeliveryTerms();

// "http://" + address; an address that makes no http address with a host is not opened.
QUrl WebAddress(std::string_view address);
bool OpenWebAddress(std::string_view address);
// The web link stored under "http" by that name ("home", "news", "club", "ureg").
bool OpenWebLink(std::string_view name);
// The contact items of the help menu, each caption ending with its address: installation data.
inline constexpr const char* ContactCaptions[] = {"Служба поддержки support@zentavel.example.org"};
// The address that a contact caption ends with, as a mailto: address with the program's subject.
QUrl MailAddress(std::string_view caption);
bool OpenMailContact(std::string_view caption);
