// Notes files decoded by the core: the encodings and their marks, bytes no
// encoding reads, line ends, the limits, and the bytes a save writes.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/core/error.h"
#include "toolkit/core/text_decoding.h"

using namespace toolkit;

namespace {

// A stand-in for the platform's Shift-JIS: ASCII as it is, 82 A0 as "あ",
// 93 FA as "日"; any other byte is one it cannot read.
std::optional<ShiftJisReading> fakeShiftJis(std::string_view bytes) {
  ShiftJisReading r;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = bytes[i];
    const unsigned char next = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    if (b < 0x80) {
      r.text += char16_t(b);
    } else if (b == 0x82 && next == 0xA0) {
      r.text += u'あ', ++i;
    } else if (b == 0x93 && next == 0xFA) {
      r.text += u'日', ++i;
    } else {
      r.text += u'\uFFFD', ++r.unreadable;
    }
  }
  return r;
}

std::optional<ShiftJisReading> noShiftJis(std::string_view) { return std::nullopt; }

}  // namespace

TEST(NotesText, EachEncodingByItsMarkOrItsValidity) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
    bool clean;
  };
  const Case cases[] = {
      {"UTF-8", "日本 ok", u"日本 ok", true},
      {"UTF-8 keeps its mark", "\xEF\xBB\xBFok", u"\uFEFFok", true},
      {"UTF-8 past the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600", true},
      {"UTF-16 LE", std::string("\xFF\xFE\xE5\x65\x41\x00", 6), u"\uFEFF日A", true},
      {"UTF-16 BE", std::string("\xFE\xFF\x65\xE5\x00\x41", 6), u"\uFEFF日A", true},
      {"UTF-16 with a pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), u"\uFEFF\U0001F600", true},
      {"UTF-16 cut in a character", std::string("\xFF\xFE\x41\x00\x42", 5), u"\uFEFFA\uFFFD",
       false},
      {"UTF-16 surrogate unpaired", std::string("\xFE\xFF\xD9\xD9\x00\x41", 6), u"\uFEFF\uFFFDA",
       false},
      {"Shift-JIS", "\x93\xFA\x82\xA0!", u"日あ!", true},
      {"neither: Shift-JIS gives up on fewer bytes", "\x93\xFA\x82\xA0\xFF", u"日あ\uFFFD", false},
      // UTF-8 loses each byte outside a well-formed sequence: E3 81 is two.
      {"neither: UTF-8 gives up on fewer bytes", "\xE6\x97\xA5\xE3\x81z\xEF\xBF\xBD\x80\x80\x80",
       u"日\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"overlong and surrogate forms are not UTF-8", "\xC0\xAF\xED\xA0\x80",
       u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedText d = decodeText(c.bytes, fakeShiftJis);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.clean, c.clean);
  }
  // Without a Shift-JIS converter, bytes that are not UTF-8 stay UTF-8's reading.
  const DecodedText alone = decodeText("\x93\xFA", noShiftJis);
  EXPECT_EQ(alone.text, u"\uFFFD\uFFFD");
  EXPECT_FALSE(alone.clean);
  EXPECT_EQ(decodeText("\x93\xFA", nullptr).text, u"\uFFFD\uFFFD");
}

TEST(NotesText, EachLineEndIsOneLineBreak) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\r\nb", u"a\nb"},   {u"a\n\rb", u"a\nb"},     {u"a\rb", u"a\nb"},   {u"a\nb", u"a\nb"},
      {u"a\r\r\nb", u"a\n\nb"}, {u"a\n\n\rb", u"a\n\nb"}, {u"\r\n\r\n", u"\n\n"}, {u"a\r", u"a\n"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalizeLineEnds(in), out);
}

TEST(NotesText, TheLimitsOfSizeAndLineLength) {
  auto errorOf = [](const std::string& bytes, std::size_t limit, std::size_t lineLimit) {
    try {
      readNotes(bytes, fakeShiftJis, "e:\\class\\memo.txt", limit, lineLimit);
      return std::string("<no error>");
    } catch (const Error& e) {
      return e.message();
    }
  };
  const std::string tooLarge = "文字列の大きさが ﾒﾓ の制限を越えました";
  const std::string tooLong = "ファイル e:\\class\\memo.txt には 4 文字を超える行があるため、メモに読み込めません";
  EXPECT_EQ(errorOf("12345", 4, 100), tooLarge);
  EXPECT_EQ(errorOf("1234", 4, 100), "<no error>");
  // Characters are counted, not bytes, and a line end is no character.
  EXPECT_EQ(errorOf("日本語の\r\nabcd\rab", 100, 4), "<no error>");
  EXPECT_EQ(errorOf("ab\r\nabcde", 100, 4), tooLong);
  const DecodedText read = readNotes("a\r\n\x93\xFA\xFF", fakeShiftJis, "memo.txt");
  EXPECT_EQ(read.text, u"a\n日\uFFFD");
  EXPECT_FALSE(read.clean);
}

TEST(NotesText, ASaveWritesUtf8WithCrLfAndReadsBackTheSame) {
  EXPECT_EQ(encodeText(u"\uFEFF日\nb\n"), "\xEF\xBB\xBF\xE6\x97\xA5\r\nb\r\n");
  EXPECT_EQ(encodeText(u"\U0001F600"), "\xF0\x9F\x98\x80");
  // A surrogate without its pair is held by no encoding.
  EXPECT_EQ(encodeText(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");
  for (const std::u16string text : {u"", u"\n", u"日本\n\nend", u"\uFEFFmark\n"}) {
    const DecodedText back = readNotes(encodeText(text), noShiftJis, "memo.txt");
    EXPECT_EQ(back.text, text);
    EXPECT_TRUE(back.clean);
  }
}
