// Runs a test program headless, inside the programs' own application object.
#include <gtest/gtest.h>

#include "toolkit/application.h"
#include "toolkit/pacing.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  toolkit::Application app(argc, argv, QStringLiteral("tests"));
  toolkit::setPauseScale(0);
  return RUN_ALL_TESTS();
}
