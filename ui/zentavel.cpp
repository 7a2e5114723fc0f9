#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Windows Zentavel");
  QMainWindow main;
  main.setObjectName("ZentavelMain");
  main.setWindowTitle("Windows Zentavel");
  main.resize(800, 600);
  main.show();
  return app.exec();
}
