// Runs a test program headless, inside the programs' own application object.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/pacing.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the programs remember (QSettings) goes to a folder of the test's own,
  // never to the user's settings.
  static QTemporaryDir settings;  // static: removed also when a test ends by std::exit
  if (!settings.isValid()) return 2;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  // The texts as written, whatever the locale of the machine; the language
  // tests choose their own.
  toolkit::setInterfaceLanguage(toolkit::Language::Japanese);
  toolkit::Application app(argc, argv, QStringLiteral("tests"));
  toolkit::setPauseScale(0);
  return RUN_ALL_TESTS();
}
