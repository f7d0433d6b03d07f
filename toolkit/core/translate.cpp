/*
 * Holds the installed translator and fills text patterns. translate returns the text itself while
 * no translator is set; formatText and cutText work without any translator.
 */
#include "toolkit/core/translate.h"

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {
Translator installed = nullptr;
}

void setTranslator(Translator translator) { installed = translator; }

std::string translate(const char* context, const char* text) {
  return installed ? installed(context, text) : std::string(text);
}

std::string formatText(std::string_view pattern,
                       std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> args(arguments);
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      // %1 maps to argument 0; a number past the last argument is copied as written, digit and
      // all, and inserted text is never scanned again.
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        text += args[n];
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

std::string cutText(std::string_view text, int n) {
  std::size_t i = 0;
  for (int chars = 0; i < text.size() && chars < n; ++chars) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte alone, and the min keeps a sequence cut off by the end
    // inside the text; an n of 0 or less gives an empty text.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    i = std::min(text.size(), i + length);
  }
  return std::string(text.substr(0, i));
}

}  // namespace toolkit
