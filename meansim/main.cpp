/*
 * Starts the application, shows the main window and runs the event loop until it ends.
 */
#include "meansim/main_window.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv, QStringLiteral("meansim"));
  meansim::MainWindow form;
  form.show();
  return app.exec();
}
