#include "ui/znHelp.h"

#include <QDesktopServices>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pFiles.h"
#include "ui/znAbout.h"
#include "ui/znUnstl.h"

namespace fs = std::filesystem;

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

fs::path HelpFolder() {
  return fs::path(ApplicationHelpFile()).parent_path();
}

bool Open(const QUrl& address) {
  if (address.isValid() && DesktopOpener()(address)) return true;
  ShowError({"Не удалось открыть %.", address.toDisplayString().toStdString()});
  return false;
}

}  // namespace

tHelpViewer& HelpViewer() {
  static tHelpViewer viewer = [](const fs::path& file, const std::string&) {
    return DesktopOpener()(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  };
  return viewer;
}

std::function<bool(const QUrl&)>& DesktopOpener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& address) {
    return QDesktopServices::openUrl(address);
  };
  return opener;
}

bool ShowHelpFile(const fs::path& file, const std::string& topic) {
  const fs::path path = file.is_absolute() ? file : ProgramFolder() / file;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    ShowError({"Файл справки % не найден.", path.string()});
    return false;
  }
  if (HelpViewer()(path, topic)) return true;
  ShowError({"Не удалось открыть %.", path.string()});
  return false;
}

bool ShowHelpContents() {
  return ShowHelpFile(HelpFolder() / "zentavel.hlp", "");
}

bool ShowHelpTopic(std::string_view fileName, const std::string& topic) {
  ApplicationHelpFile() = (HelpFolder() / fileName).string();
  return ShowHelpFile(ApplicationHelpFile(), topic);
}

bool ShowHelpEntry(std::string_view hint) {
  return ShowHelpTopic(std::string(hint) + ".hlp", std::string(hint) + "_Main");
}

bool ShowDeliveryTerms() {
  return ShowHelpFile("zentavel.hlp", "Pay");
}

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
  address = address.mid(address.lastIndexOf(' ') + 1);
  if (!address.contains('@')) return {};
  QUrl url;
  url.setScheme("mailto");
  url.setPath(address, QUrl::DecodedMode);  // a "?" or "&" in the caption stays part of the address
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
