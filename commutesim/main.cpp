/*
 * Builds the application, shows the main window and runs its event loop.
 */
#include "commutesim/main_window.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv, QStringLiteral("commutesim"));
  commutesim::MainWindow form;
  form.show();
  return app.exec();
}
