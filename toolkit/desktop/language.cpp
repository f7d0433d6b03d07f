/*
 * Decides the interface language and installs Qt translators for it. A language set with
 * setInterfaceLanguage overrides the one read from the POSIX locale variables. installTranslations
 * first removes the translators it installed before, so it can be called again after the language
 * changes.
 */
#include "toolkit/desktop/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QTranslator>
#include <optional>

namespace toolkit {

namespace {
// This stays empty until setInterfaceLanguage, and resetInterfaceLanguage empties it again so the
// locale decides once more.
std::optional<Language> chosen;
// These are the translators installTranslations put in, kept so that the next call can take them
// out.
QList<QTranslator*> installed;
}  // namespace

QString messagesLocaleName() {
  // The order is LC_ALL, then LC_MESSAGES, then LANG, and the first non-empty one wins. When none
  // is set, the result is "C".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) return value;
  }
  return QStringLiteral("C");
}

Language languageOfLocale(const QString& localeName) {
  // Encoding and modifier are cut off, so "ja_JP.UTF-8" and "ja_JP@x" both give "ja_JP". An empty
  // name and the C and POSIX locales count as Japanese, and every other name as English.
  const QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
  if (name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"ja"))
    return Language::Japanese;
  return Language::English;
}

bool parseLanguage(const QString& text, Language& language) {
  if (text == u"ja") language = Language::Japanese;
  else if (text == u"en") language = Language::English;
  else return false;
  return true;
}

Language interfaceLanguage() {
  return chosen ? *chosen : languageOfLocale(messagesLocaleName());
}

void setInterfaceLanguage(Language language) { chosen = language; }

void resetInterfaceLanguage() { chosen.reset(); }

QString languageCode() {
  return interfaceLanguage() == Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

bool installTranslations(QCoreApplication& app, const QString& program) {
  for (QTranslator* t : installed) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  installed.clear();
  auto load = [&](const QString& name, const QString& folder) {
    auto* t = new QTranslator(&app);
    if (!t->load(name, folder)) {
      delete t;
      return false;
    }
    QCoreApplication::installTranslator(t);
    installed << t;
    return true;
  };
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // toolkit's texts go with the program's: a program without translations of
  // its own (a test program) shows every text as written.
  auto loadOwn = [&](const QString& suffix) {
    // The toolkit's texts load only when the program's own file has loaded.
    if (load(program + suffix, QStringLiteral(":/i18n")))
      load(QStringLiteral("toolkit") + suffix, QStringLiteral(":/i18n"));
  };
  if (interfaceLanguage() == Language::Japanese) {
    loadOwn(QStringLiteral("_ja"));
    // For Japanese, the result tells only whether Qt's Japanese texts loaded, whatever became of
    // the program's own.
    return load(QStringLiteral("qtbase_ja"), qtFolder);
  }
  loadOwn(QStringLiteral("_en"));
  // Qt's dialogs in the system language; English needs no translation, and
  // with --lang en they stay English whatever the locale.
  const QLocale system(messagesLocaleName().section(u'.', 0, 0));
  // A chosen language, or an English or C system locale, loads no Qt translation. For example,
  // LANG=de_DE.UTF-8 without a chosen language loads qtbase_de.
  if (chosen || system.language() == QLocale::English || system.language() == QLocale::C)
    return false;
  return load(QStringLiteral("qtbase_") + system.name().section(u'_', 0, 0), qtFolder);
}

}  // namespace toolkit
