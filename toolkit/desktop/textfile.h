#pragma once
// Plain text files as a text area loads and saves them: lines ended by CR LF
// on disk, "\n" in the text area. The core holds the rules of decoding
// (toolkit/core/text_decoding.h); here are the files, and Qt's Shift-JIS.
#include <QFile>
#include <QIODevice>
#include <QString>

#include "toolkit/core/text_decoding.h"

namespace toolkit {

inline constexpr qint64 kTextAreaLimit = kNotesFileLimit;
inline constexpr qsizetype kTextAreaLineLimit = kNotesLineLimit;

// Opens a file for reading, refusing anything but a regular file (a pipe, a
// device or a socket could hold the program until something writes to it).
// Returns false when the file cannot be opened or is not a regular file.
bool openRegularFile(QFile& file, const QString& path);

// Reads a whole file for a text area. `heldName` is the name as the program
// holds it (a Windows-style name is mapped by localPath); it is what error
// messages show. A lone CR, a lone LF, CR LF and LF CR each end one line.
// Text that starts with a UTF-16 byte-order mark is read as UTF-16; other
// text that is not valid UTF-8 is read as Shift-JIS. `clean`, when given, tells
// whether every byte was read as a character.
// Throws Error: the open error (also for anything but a regular file), the
// text-too-large error past `limit`, the line-too-long error past `lineLimit`.
QString readTextFile(const QString& heldName, qint64 limit = kTextAreaLimit,
                     bool* clean = nullptr, qsizetype lineLimit = kTextAreaLineLimit);

// Reads from a device until its end or until more than `limit` bytes have
// come (limit + 1 at most), holding no more memory than what was read.
QByteArray readAtMost(QIODevice& device, qint64 limit);

// Turns any mix of line ends into "\n" line ends (the rules of readTextFile).
QString normalizeLineEnds(const QString& text);

// Decodes file bytes: UTF-16 (little or big endian) after its byte-order mark,
// else UTF-8 when valid, else Shift-JIS; when neither reads every byte, the
// one that reads more, with a replacement character for each byte it could
// not read. `clean`, when given, tells whether every byte was read.
QString decodeText(const QByteArray& bytes, bool* clean = nullptr);

// Writes text-area text with CR LF line ends, atomically: the file is
// replaced only when the whole text has been written, so a failed save
// leaves an existing file whole. The replaced file keeps its owner, group
// and mode; where a new file cannot be given them (or cannot be made beside
// the old one), the old file is written in place after a backup copy, which
// a failure copies back and a success removes. Throws Error (the create
// error) on failure.
void writeTextFile(const QString& heldName, const QString& text);

// Whether two names as held name the same file.
bool sameFile(const QString& heldName, const QString& otherHeldName);

// The bytes writeTextFile writes for a text.
QByteArray encodeText(const QString& text);

// Shift-JIS as Windows reads it, through Qt's converter (none when Qt has none).
std::optional<ShiftJisReading> decodeShiftJis(std::string_view bytes);

}  // namespace toolkit
