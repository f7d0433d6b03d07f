#pragma once
// Plain text files as a text area loads and saves them: lines ended by CR LF
// on disk, "\n" in the text area.
#include <QIODevice>
#include <QString>

namespace toolkit {

// Largest file the text area takes, in bytes.
inline constexpr qint64 kTextAreaLimit = 16 * 1024 * 1024;

// Reads a whole file for a text area. `heldName` is the name as the program
// holds it (a Windows-style name is mapped by localPath); it is what error
// messages show. A lone CR, a lone LF, CR LF and LF CR each end one line.
// Text that is not valid UTF-8 is read as Shift-JIS.
// Throws Error: the open error, or the text-too-large error past `limit`.
QString readTextFile(const QString& heldName, qint64 limit = kTextAreaLimit);

// Reads from a device until its end or until more than `limit` bytes have
// come (limit + 1 at most), holding no more memory than what was read.
QByteArray readAtMost(QIODevice& device, qint64 limit);

// Turns any mix of line ends into "\n" line ends (the rules of readTextFile).
QString normalizeLineEnds(const QString& text);

// Decodes file bytes: UTF-8 when valid, else Shift-JIS; when neither reads
// every byte, the one that reads more, with a replacement character for each
// byte it could not read.
QString decodeText(const QByteArray& bytes);

// Writes text-area text with CR LF line ends, atomically: the file is
// replaced only when the whole text has been written, so a failed save
// leaves an existing file whole. Throws Error (the create error) on failure.
void writeTextFile(const QString& heldName, const QString& text);

// The bytes writeTextFile writes for a text.
QByteArray encodeText(const QString& text);

}  // namespace toolkit
