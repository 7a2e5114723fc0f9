// The card-pack installer. Each build carries one deck in the resource table appended to its file;
// the three constants of the build come from the compiler's command line.
#include <QApplication>

#include "platform/pFiles.h"
#include "tools/packsetup/psMain.h"
#include "tools/packsetup/psReg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const packsetup::tPackBuild build{PACK_NUMBER, PACK_RUSSIAN_NAME, PACK_ENGLISH_NAME};
  packsetup::tCipherReg reg;
  packsetup::tDialogPerson person;
  packsetup::TForm1 form(build, ProgramFile(), reg, person);
  form.showMaximized();
  return app.exec();
}
