/*
 * Tests how the interface language is chosen. languageOfLocale maps a locale name to Japanese or
 * English, and messagesLocaleName takes the locale from LC_ALL, then LC_MESSAGES, then LANG.
 * parseLanguage accepts only the two option spellings.
 */
#include <gtest/gtest.h>

#include "toolkit/language.h"

using namespace toolkit;

TEST(Language, JapaneseUnderJapaneseAndCLocalesEnglishElsewhere) {
  // The C, POSIX and empty locale names count as Japanese, as do names starting with ja, whatever
  // their encoding; every other language maps to English.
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
  // The three variables are saved here and put back at the end, because qputenv changes the
  // environment of the whole process. An empty value counts as unset, so the search falls through
  // to the next variable, and with all three empty the result is C.
  const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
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
  for (const char* bad : {"", "EN", "english", "de", "ja_JP"})
    EXPECT_FALSE(parseLanguage(QString::fromLatin1(bad), l)) << bad;
  // A rejected spelling returns false and leaves the value that the last accepted call set.
  EXPECT_EQ(l, Language::Japanese);
}
