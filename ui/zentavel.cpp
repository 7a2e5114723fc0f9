#include <QApplication>
#include <QMainWindow>

#include "ui/qtPlatform.h"
#include "ui/znUtils.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Windows Zentavel");
  tQtPlatform platform;
  if (QImage icon; LoadPicture(DecorModule(), icon, "MAINICON", false))
    QApplication::setWindowIcon(QPixmap::fromImage(icon));
  QMainWindow main;
  main.setObjectName("ZentavelMain");
  main.setWindowTitle("Windows Zentavel");
  main.resize(800, 600);
  main.show();
  return app.exec();
}
