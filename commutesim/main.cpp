#include "commutesim/tform1.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv, QStringLiteral("commutesim"));
  commutesim::TForm1 form;
  form.show();
  return app.exec();
}
