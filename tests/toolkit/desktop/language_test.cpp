/*
 * Checks how the interface language is chosen and applied: which locale names mean Japanese and
 * which mean English, the order in which environment variables decide the messages locale, the
 * strict parsing of the language option, and that the toolkit's texts follow the program's
 * translations. The last test changes the application-wide language and translators, then sets
 * them back to Japanese before it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTranslator>

#include "toolkit/desktop/language.h"
#include "toolkit/desktop/run_control.h"

using namespace toolkit;

// The C and POSIX locales and an empty name count as Japanese, as does any name starting with
// "ja". Any other language, whatever its codeset or modifier, counts as English.
TEST(Language, JapaneseUnderJapaneseAndCLocalesEnglishElsewhere) {
  const std::pair<const char*, Language> cases[] = {
      {"C", Language::Japanese},           {"POSIX", Language::Japanese},
      {"C.UTF-8", Language::Japanese},     {"", Language::Japanese},
      {"ja_JP.UTF-8", Language::Japanese}, {"ja_JP.eucJP", Language::Japanese},
      {"ja", Language::Japanese},          {"en_US.UTF-8", Language::English},
      {"de_DE@euro", Language::English},   {"fr_FR.UTF-8", Language::English},
      {"zh_CN.GB18030", Language::English},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(languageOfLocale(QString::fromLatin1(name)), expected) << name;
}

TEST(Language, LcAllThenLcMessagesThenLangDecide) {
  // Saved so the process environment can be put back at the end, since the later tests run in the
  // same process.
  const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
  // An empty LC_ALL counts as unset, so LC_MESSAGES decides here rather than LANG.
  qputenv("LC_ALL", "");
  qputenv("LC_MESSAGES", "de_DE.UTF-8");
  qputenv("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(messagesLocaleName(), QStringLiteral("de_DE.UTF-8"));
  qputenv("LC_ALL", "C");
  EXPECT_EQ(messagesLocaleName(), QStringLiteral("C"));
  qputenv("LC_ALL", "");
  qputenv("LC_MESSAGES", "");
  EXPECT_EQ(messagesLocaleName(), QStringLiteral("ja_JP.UTF-8"));
  qputenv("LANG", "");
  // With all three variables empty the name falls back to "C", which the first test maps to
  // Japanese.
  EXPECT_EQ(messagesLocaleName(), QStringLiteral("C"));
  qputenv("LC_ALL", saved[0]);
  qputenv("LC_MESSAGES", saved[1]);
  qputenv("LANG", saved[2]);
}

TEST(Language, TheOptionTakesJaOrEnOnly) {
  Language l = Language::Japanese;
  EXPECT_TRUE(parseLanguage(QStringLiteral("en"), l));
  EXPECT_EQ(l, Language::English);
  EXPECT_TRUE(parseLanguage(QStringLiteral("ja"), l));
  EXPECT_EQ(l, Language::Japanese);
  // Matching is exact and case-sensitive, so "EN" and "ja_JP" fail; a failed parse leaves `l` as
  // it was.
  for (const char* bad : {"", "EN", "english", "de", "ja_JP"})
    EXPECT_FALSE(parseLanguage(QString::fromLatin1(bad), l)) << bad;
  EXPECT_EQ(l, Language::Japanese);
}

// toolkit's texts are translated along with a program's own: both languages
// are built in, and a program without translations of its own (a test
// program) keeps every text as written, whatever the language.
TEST(Language, ToolkitTextsGoWithTheProgramsTranslations) {
  for (const char* qm : {":/i18n/toolkit_ja.qm", ":/i18n/toolkit_en.qm"})
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(qm))) << qm;
  QTranslator japanese;
  ASSERT_TRUE(japanese.load(QStringLiteral(":/i18n/toolkit_ja.qm")));
  EXPECT_EQ(japanese.translate("toolkit::RunControls", "%1 (paused)"),
            QStringLiteral("%1 (一時停止中)"));
  // The test program has no translations of its own, so the title stays in English under either
  // language.
  for (const Language language : {Language::Japanese, Language::English}) {
    setInterfaceLanguage(language);
    installTranslations(*qApp, qApp->applicationName());
    EXPECT_EQ(RunControls::pausedTitle(QStringLiteral("Runs")), QStringLiteral("Runs (paused)"));
  }
  // Leaves Japanese installed, so the tests that follow run with the same translators as before
  // this one.
  setInterfaceLanguage(Language::Japanese);
  installTranslations(*qApp, qApp->applicationName());
}
