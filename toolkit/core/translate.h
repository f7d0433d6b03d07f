#pragma once
// Texts in the interface language, with no window library: the platform
// installs its translator (Qt's translation files on the desktop); without
// one a text stays as written. The translation files find every text written
// as translate("context", "text").
#include <initializer_list>
#include <string>
#include <string_view>

namespace toolkit {

using Translator = std::string (*)(const char* context, const char* text);
void setTranslator(Translator translator);

std::string translate(const char* context, const char* text);

// The pattern with %1, %2, ... %9 replaced by the arguments in one pass
// ("%1 of %2", {"3", "5"}: "3 of 5"); a % not followed by the number of an
// argument stays as written.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The first n characters of a UTF-8 text, with no character split in half.
std::string cutText(std::string_view text, int n);

}  // namespace toolkit
