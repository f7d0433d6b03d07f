/*
 * Checks how the toolkit maps drive-letter paths, reads and writes text files, and decodes
 * bitmaps. Text is read as UTF-8, or as Shift-JIS where it is not UTF-8, with every kind of line
 * end made one LF. It is written back with CRLF. Each failure raises an Error whose exact message
 * text is compared, with the path as given.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "toolkit/bitmap.h"
#include "toolkit/errors.h"
#include "toolkit/paths.h"
#include "toolkit/textfile.h"

using namespace toolkit;

namespace {
// An ASSERT failing here returns only from this helper; the test itself goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// Only the toolkit's Error is caught; any other exception passes out of the helper to the test.
QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.message();
  }
  return QStringLiteral("<no error>");
}
}  // namespace

// A drive letter becomes a lowercase folder under /mnt and its backslashes become slashes, while a
// path without a drive letter keeps its backslash.
TEST(Paths, WindowsNamesMapToMountedDrives) {
  EXPECT_EQ(localPath(QStringLiteral("e:\\class\\St971Memo.txt")),
            QStringLiteral("/mnt/e/class/St971Memo.txt"));
  EXPECT_EQ(localPath(QStringLiteral("C:/x")), QStringLiteral("/mnt/c/x"));
  EXPECT_EQ(localPath(QStringLiteral("/tmp/a\\b")), QStringLiteral("/tmp/a\\b"));
}

TEST(TextFile, LineEndsOfEveryKindBecomeOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\nb", "a\nb"},   {"a\nb", "a\nb"},       {"a\rb", "a\nb"},
      {"a\n\rb", "a\nb"},   {"a\r\n\r\nb", "a\n\nb"}, {"a\n\n", "a\n\n"},
      {"a\r\r\n", "a\n\n"}, {"", ""}};
  // "a\n\rb" shows that LF followed by CR counts as one line end, while "a\r\r\n" is a lone CR and
  // then a CRLF, giving two.
  for (auto [in, out] : cases)
    EXPECT_EQ(normalizeLineEnds(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(TextFile, SaveThenReadGivesTheSameTextWithCrLfOnDisk) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("notes.txt"));
  const QString text = QStringLiteral("日本語のメモ\nsecond\n");
  writeTextFile(path, text);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file on disk holds UTF-8 with CRLF, and reading it back turns each CRLF into LF.
  EXPECT_EQ(f.readAll(), QStringLiteral("日本語のメモ\r\nsecond\r\n").toUtf8());
  EXPECT_EQ(readTextFile(path), text);
  writeTextFile(path, QString());
  // Saving empty text leaves a file of zero bytes, with nothing written before the text.
  EXPECT_EQ(QFileInfo(path).size(), 0);
}

// Control codes in old notes (0x1A, the end-of-file mark of DOS, among
// them) come through as themselves, not swapped for one another.
TEST(TextFile, ShiftJisKeepsItsControlCodes) {
  const QByteArray bytes("\x82\xa0\x1a\x1c\x7f\t\x01\x82\xa2\r\n\x1a", 12);
  QString expected = QStringLiteral("あ");
  // The expected text holds each control byte as the character of the same value, unchanged.
  for (char c : QByteArray("\x1a\x1c\x7f\t\x01")) expected += QChar(uchar(c));
  expected += QStringLiteral("い\r\n") + QChar(0x1A);
  EXPECT_EQ(decodeText(bytes), expected);
}

TEST(TextFile, ShiftJisNotesAreReadWhenNotUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.txt"));
  QStringEncoder sjis("Shift_JIS");
  // The test stops here if the codec is missing, rather than writing empty bytes.
  ASSERT_TRUE(sjis.isValid());
  const QByteArray bytes = sjis(QStringLiteral("中心極限定理\r\nﾒﾓ"));
  writeBytes(path, bytes);
  // These bytes are not valid UTF-8, so they are read as Shift-JIS, and the CRLF becomes LF.
  EXPECT_EQ(readTextFile(path), QStringLiteral("中心極限定理\nﾒﾓ"));
}

TEST(TextFile, FailuresCarryTheNameAsHeld) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_EQ(errorOf([&] { readTextFile(missing); }),
            QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(missing));
  EXPECT_EQ(errorOf([&] { readTextFile(dir.path()); }),
            QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(dir.path()));
  const QString big = dir.filePath(QStringLiteral("big.txt"));
  writeBytes(big, QByteArray(101, 'x'));
  // The limit is inclusive: 101 bytes against 100 fails, while exactly 100 bytes reads.
  EXPECT_EQ(errorOf([&] { readTextFile(big, 100); }),
            QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
  writeBytes(big, QByteArray(100, 'x'));
  EXPECT_EQ(readTextFile(big, 100).size(), 100);
  const QString noFolder = dir.filePath(QStringLiteral("none/notes.txt"));
  EXPECT_EQ(errorOf([&] { writeTextFile(noFolder, QStringLiteral("x")); }),
            QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(noFolder));
  // A folder chosen as the file to save: the create error, the folder untouched.
  const QString folder = dir.filePath(QStringLiteral("folder"));
  // A folder with something inside it shows whether a failed save removed or replaced it.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
  EXPECT_EQ(errorOf([&] { writeTextFile(folder, QStringLiteral("x")); }),
            QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(folder));
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
}

TEST(TextFile, BytesOfNoEncodingKeepTheTextAroundThem) {
  const QChar bad(0xFFFD);
  // Each byte that fits no encoding becomes one U+FFFD and the text around it stays. A lead byte
  // left before CR or at the end of the data also gives one U+FFFD.
  const std::pair<QByteArray, QString> cases[] = {
      {QByteArray("ok\xff\xfe end"), QStringLiteral("ok") + bad + bad + QStringLiteral(" end")},
      {QByteArray("\xe6\x97\xa5\xe6\x9c\xac\xff"), QStringLiteral("日本") + bad},  // UTF-8, one stray byte
      // Shift-JIS with a stray byte, or cut in the middle of a character.
      {QByteArray("\x82\xa0\xff"), QStringLiteral("あ") + bad},
      {QByteArray("\x93\xfa\x96\x7b\x82"), QStringLiteral("日本") + bad},
      {QByteArray("\x82\r\n\x82\xa0"), bad + QStringLiteral("\r\nあ")},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(decodeText(bytes), text) << bytes.toHex().constData();
}

// The tests may run as root, whom folder permissions do not stop: the save
// into a read-only folder runs in a child process that gives up root first.
TEST(TextFile, ASaveIntoAReadOnlyFolderFailsAndLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  // Others may traverse the temporary folder, so the child can still reach the file after it gives
  // up its ids.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
  const QString folder = dir.filePath(QStringLiteral("readonly"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString notes = folder + QStringLiteral("/notes.txt");
  writeBytes(notes, "old notes\r\n");
  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::ExeOwner |
                        QFileDevice::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(notes, QFileDevice::ReadOwner | QFileDevice::ReadOther));
  ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
  const QString expected = QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(notes);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Supplementary groups and the group id are dropped before the user id, because after setuid
    // the process could no longer change them. _exit leaves without running the parent's exit
    // handlers in the child.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(3);
    _exit(errorOf([&] { writeTextFile(notes, QStringLiteral("new notes")); }) == expected ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not give up root; 4: no create error";
  QFile f(notes);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old notes\r\n"));
  // Hidden files are listed too, so any file left beside notes.txt fails the check.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
  // Write permission is given back so that the temporary folder can be deleted.
  QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);  // so that it can be removed
}

TEST(Bitmap, OnlyBitmapsLoadAndShortFilesGiveTheStreamError) {
  QImage img(7, 5, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bmp;
  {
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "BMP"));
  }
  const QImage loaded = decodeBitmap(bmp);
  EXPECT_EQ(loaded.size(), QSize(7, 5));
  EXPECT_EQ(loaded.pixelColor(3, 2), QColor(Qt::red));
  // Empty data gives a null image with no error.
  EXPECT_TRUE(decodeBitmap(QByteArray()).isNull());
  EXPECT_EQ(errorOf([&] { decodeBitmap(QByteArray("BM\0\0", 4)); }),
            QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ"));
  QByteArray icon("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
  icon.append(QByteArray(200, '\0'));
  EXPECT_EQ(errorOf([&] { decodeBitmap(icon); }), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です"));
  // A header cut at 40 bytes must give the stream error, not the invalid-image error.
  QByteArray cut = bmp.left(40);  // header promises pixels that are not there
  EXPECT_EQ(errorOf([&] { decodeBitmap(cut); }), QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ"));
  QByteArray huge = bmp;  // 1,000,000 x 1,000,000 pixels claimed
  const qint32 side = 1000000;
  // In the BMP header, bytes 18 and 22 hold the width and height. The values are copied in host
  // byte order.
  memcpy(huge.data() + 18, &side, 4);
  memcpy(huge.data() + 22, &side, 4);
  EXPECT_EQ(errorOf([&] { decodeBitmap(huge); }), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です"));
}
