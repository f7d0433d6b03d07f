#pragma once
// The language of the interface. The programs' texts are written in the
// code as the programs first showed them (Japanese messages, English names
// such as "Start") and, for what was added later, in English. Under a
// Japanese locale, and under the C/POSIX locale, the interface is Japanese:
// the texts written in Japanese appear as written, the added English ones in
// Japanese (their Japanese translation files), the old English names stay
// English, and Qt's dialogs speak Japanese. Under any other locale the
// Japanese texts appear in English (the English translation files) and Qt's
// dialogs follow the system language where Qt has a translation for it.
// `--lang ja|en` overrides the locale.
#include <QString>

class QCoreApplication;

namespace toolkit {

enum class Language { Japanese, English };

// The locale name the C library would use for messages: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set and not empty ("C" if none).
QString messagesLocaleName();

// The interface language for a locale name ("ja_JP.UTF-8", "C", "de_DE", ...).
Language languageOfLocale(const QString& localeName);

// "ja" or "en" (as --lang takes them); anything else gives no language.
bool parseLanguage(const QString& text, Language& language);

// The language chosen for this start: set by setInterfaceLanguage (from
// --lang), else the locale's.
Language interfaceLanguage();
void setInterfaceLanguage(Language language);
// Forgets a language set before: the locale decides again.
void resetInterfaceLanguage();

// Installs the translators for the interface language: the program's own
// texts (":/i18n/<program>_<ja|en>.qm" and ":/i18n/toolkit_<ja|en>.qm",
// built into the program; toolkit's only where the program has its own)
// and Qt's own translation for the dialogs. Replaces translators installed
// before. Returns whether Qt's translation was found (there is none for
// English).
bool installTranslations(QCoreApplication& app, const QString& program);

// "ja" or "en": for picking help pages and the like.
QString languageCode();

}  // namespace toolkit
