#include "battlesim/tmainform.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv, QStringLiteral("battlesim"));
  battlesim::TMainForm form;
  form.show();  // maximised
  return app.exec();
}
