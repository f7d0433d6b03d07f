#pragma once
// Notes files as a text area loads and saves them: bytes in UTF-16 (after
// its byte-order mark), UTF-8 or Shift-JIS; any line end on disk, "\n" in
// the text area, CR LF written back. Text is held as UTF-16, as a text area
// counts its characters.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// Largest notes file a text area takes, in bytes: the text area builds one
// block per line, and 4 MiB of short lines still open in well under a second.
inline constexpr std::size_t kNotesFileLimit = 4 * 1024 * 1024;
// Longest line a text area takes, in characters: a line is laid out whole
// on every change, so a longer one would make each key take seconds.
inline constexpr std::size_t kNotesLineLimit = 16 * 1024;

// What a platform's Shift-JIS converter made of some bytes: the text, with
// U+FFFD where it could not read, and how many bytes it could not read.
struct ShiftJisReading {
  std::u16string text;
  std::size_t unreadable = 0;
};
// The platform's Shift-JIS converter (the code page of old Japanese notes);
// it returns nothing when the platform has none.
using ShiftJisDecoder = std::function<std::optional<ShiftJisReading>(std::string_view bytes)>;

struct DecodedText {
  std::u16string text;
  bool clean = true;  // whether every byte was read as a character
};

// Decodes file bytes: UTF-16 (little or big endian) after its byte-order
// mark, else UTF-8 when valid, else Shift-JIS; when neither reads every
// byte, the one that reads more, with a replacement character for each byte
// it could not read. A leading byte-order mark stays in the text.
DecodedText decodeText(std::string_view bytes, const ShiftJisDecoder& shiftJis);

// Turns any mix of line ends into "\n": a lone CR, a lone LF, CR LF and
// LF CR each end one line.
std::u16string normalizeLineEnds(std::u16string_view text);

// A notes file's bytes as text-area text ("\n" line ends). `heldName` is
// the file's name as the program holds it, for the messages.
// Throws Error: the too-large error for more than `limit` bytes, the
// line-too-long error for a line of more than `lineLimit` characters.
DecodedText readNotes(std::string_view bytes, const ShiftJisDecoder& shiftJis,
                      std::string_view heldName, std::size_t limit = kNotesFileLimit,
                      std::size_t lineLimit = kNotesLineLimit);

// The message for a notes file past the size limit.
std::string notesTooLargeMessage();

// The bytes a save writes for text-area text: UTF-8, CR LF line ends.
std::string encodeText(std::u16string_view text);

// UTF-16 text as UTF-8; a surrogate without its pair, which no encoding
// holds, is written as '?'.
std::string utf8Of(std::u16string_view text);

}  // namespace toolkit
