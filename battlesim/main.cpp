#include "battlesim/main_window.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv, QStringLiteral("battlesim"));
  battlesim::MainWindow form;
  form.show();  // maximised
  return app.exec();
}
