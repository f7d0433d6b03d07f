// Runs a test program headless, inside the programs' own application object.
#include <gtest/gtest.h>

#include "toolkit/application.h"
#include "toolkit/language.h"
#include "toolkit/pacing.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // The texts as written, whatever the locale of the machine; the language
  // tests choose their own.
  toolkit::setInterfaceLanguage(toolkit::Language::Japanese);
  toolkit::Application app(argc, argv, QStringLiteral("tests"));
  toolkit::setPauseScale(0);
  return RUN_ALL_TESTS();
}
