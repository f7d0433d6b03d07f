#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "toolkit/desktop/bitmap.h"
#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/paths.h"
#include "toolkit/desktop/textfile.h"

using namespace toolkit;

namespace {
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// Memory the process holds now.
qint64 residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}
QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return messageOf(e);
  }
  return QStringLiteral("<no error>");
}
}  // namespace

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
  EXPECT_EQ(f.readAll(), QStringLiteral("日本語のメモ\r\nsecond\r\n").toUtf8());
  EXPECT_EQ(readTextFile(path), text);
  writeTextFile(path, QString());
  EXPECT_EQ(QFileInfo(path).size(), 0);
}

// Control codes in old notes (0x1A, the end-of-file mark of DOS, among
// them) come through as themselves, not swapped for one another.
TEST(TextFile, ShiftJisKeepsItsControlCodes) {
  const QByteArray bytes("\x82\xa0\x1a\x1c\x7f\t\x01\x82\xa2\r\n\x1a", 12);
  QString expected = QStringLiteral("あ");
  for (char c : QByteArray("\x1a\x1c\x7f\t\x01")) expected += QChar(uchar(c));
  expected += QStringLiteral("い\r\n") + QChar(0x1A);
  EXPECT_EQ(decodeText(bytes), expected);
}

TEST(TextFile, ShiftJisNotesAreReadWhenNotUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.txt"));
  QStringEncoder sjis("Shift_JIS");
  ASSERT_TRUE(sjis.isValid());
  const QByteArray bytes = sjis(QStringLiteral("中心極限定理\r\nﾒﾓ"));
  writeBytes(path, bytes);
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
  EXPECT_EQ(errorOf([&] { readTextFile(big, 100); }),
            QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
  writeBytes(big, QByteArray(100, 'x'));
  EXPECT_EQ(readTextFile(big, 100).size(), 100);
  const QString noFolder = dir.filePath(QStringLiteral("none/notes.txt"));
  EXPECT_EQ(errorOf([&] { writeTextFile(noFolder, QStringLiteral("x")); }),
            QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(noFolder));
  // A folder chosen as the file to save: the create error, the folder untouched.
  const QString folder = dir.filePath(QStringLiteral("folder"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
  EXPECT_EQ(errorOf([&] { writeTextFile(folder, QStringLiteral("x")); }),
            QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(folder));
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
}

TEST(TextFile, BytesOfNoEncodingKeepTheTextAroundThem) {
  const QChar bad(0xFFFD);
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
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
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
  EXPECT_TRUE(decodeBitmap(QByteArray()).isNull());
  EXPECT_EQ(errorOf([&] { decodeBitmap(QByteArray("BM\0\0", 4)); }),
            QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ"));
  QByteArray icon("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
  icon.append(QByteArray(200, '\0'));
  EXPECT_EQ(errorOf([&] { decodeBitmap(icon); }), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です"));
  QByteArray cut = bmp.left(40);  // header promises pixels that are not there
  EXPECT_EQ(errorOf([&] { decodeBitmap(cut); }), QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ"));
  QByteArray huge = bmp;  // 1,000,000 x 1,000,000 pixels claimed
  const qint32 side = 1000000;
  memcpy(huge.data() + 18, &side, 4);
  memcpy(huge.data() + 22, &side, 4);
  // Its pixel data cannot be in so small a file.
  EXPECT_EQ(errorOf([&] { decodeBitmap(huge); }), QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ"));
}

// UTF-16 with its byte-order mark reads as UTF-16, little or big endian;
// bytes that no encoding reads are reported as such.
TEST(TextFile, Utf16WithItsMarkIsReadAndUnreadableBytesAreReported) {
  const QString text = QStringLiteral("日本語のメモ\r\nline\r\n");
  struct Case { const char* what; QByteArray bytes; QString read; bool clean; };
  QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
  const QString marked = QChar(0xFEFF) + QStringLiteral("日本語のメモ\nline\n");
  const Case cases[] = {
      {"UTF-16 LE", le(text), marked, true},
      {"UTF-16 BE", be(text), marked, true},
      {"UTF-16 LE cut in a character", QByteArray(le(text)).chopped(1), QString(), false},
      {"UTF-16 BE with a surrogate unpaired", QByteArray("\xFE\xFF\xD9\xD9\x00\x41", 6),
       QString(), false},
      {"UTF-8", text.toUtf8(), QStringLiteral("日本語のメモ\nline\n"), true},
      {"no encoding", QByteArray("ok \xFF\x80\xFE end", 10), QString(), false},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("notes.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(path, c.bytes);
    bool clean = !c.clean;
    const QString read = readTextFile(path, kTextAreaLimit, &clean);
    EXPECT_EQ(clean, c.clean);
    if (c.clean) EXPECT_EQ(read, c.read);
    else EXPECT_TRUE(read.contains(QChar(0xFFFD)));
  }
}

// Open and Load Image refuse a pipe (or any file that is not a regular one)
// at once, instead of waiting for a writer.
TEST(TextFile, APipeIsRefusedAtOnce) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(5);  // a read that waits for a writer ends the child
    const bool refused =
        errorOf([&] { readTextFile(pipe); }) == QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(pipe) &&
        errorOf([&] { loadBitmapFile(pipe); }) == QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(pipe) &&
        errorOf([&] { readTextFile(QStringLiteral("/dev/zero")); }) ==
            QStringLiteral("ﾌｧｲﾙ /dev/zero は開けません");
    _exit(refused ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the read waited";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {
struct Owner {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Owner&) const = default;
};
Owner ownerOf(const QString& path) {
  struct stat st {};
  stat(QFile::encodeName(path).constData(), &st);
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

// A save keeps the owner, group and mode of the file it replaces. Where a
// new file cannot get them (a user who may write the file but not give it
// away), the file is written in place, and a write that fails puts the old
// bytes back; no backup copy is left behind either way.
TEST(TextFile, ASaveKeepsTheOwnerGroupAndModeOfTheFileReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of other owners";
  QTemporaryDir dir;
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  const QString path = dir.filePath(QStringLiteral("notes.txt"));
  const QByteArray pathBytes = QFile::encodeName(path);

  // Someone else's file, saved by root: atomically, with its owner kept.
  writeBytes(path, "old\r\n");
  ASSERT_EQ(chown(pathBytes.constData(), 65534, 65534), 0);
  ASSERT_EQ(chmod(pathBytes.constData(), 0640), 0);
  writeTextFile(path, QStringLiteral("by root\n"));
  EXPECT_EQ(bytesOf(path), QByteArray("by root\r\n"));
  EXPECT_EQ(ownerOf(path), (Owner{65534, 65534, 0640}));

  // Root's file, writable by all, saved by nobody: in place.
  ASSERT_EQ(chown(pathBytes.constData(), 0, 0), 0);
  ASSERT_EQ(chmod(pathBytes.constData(), 0666), 0);
  auto saveAsNobody = [&](const QString& text, rlim_t sizeLimit) {
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{sizeLimit, sizeLimit};
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0 ||
          setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(3);
      _exit(errorOf([&] { writeTextFile(path, text); }) == QStringLiteral("<no error>") ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(saveAsNobody(QStringLiteral("by nobody\n"), RLIM_INFINITY), 0);
  EXPECT_EQ(bytesOf(path), QByteArray("by nobody\r\n"));
  EXPECT_EQ(ownerOf(path), (Owner{0, 0, 0666}));
  // A write cut short by the disk leaves the old bytes and reports the failure.
  EXPECT_EQ(saveAsNobody(QString(5000, u'z'), 1000), 4);
  EXPECT_EQ(bytesOf(path), QByteArray("by nobody\r\n"));
  EXPECT_EQ(ownerOf(path), (Owner{0, 0, 0666}));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
}

// A bitmap whose header claims more than its bytes hold is refused with the
// stream read error before its picture is allocated; the memory stays small.
TEST(Bitmap, HeadersAreCheckedAgainstTheFileSize) {
  auto bitmap = [](qint32 w, qint32 h, quint16 bits, quint32 compression, int dataBytes) {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    auto put32 = [&b](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    put32(2, 54 + dataBytes);
    put32(10, 54 + (bits <= 8 ? 4 << bits : 0));
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(bits, b.data() + 28);
    put32(30, compression);
    if (bits <= 8) b.append(QByteArray(4 << bits, '\x40'));
    b.append(QByteArray(dataBytes, '\0'));
    return b;
  };
  const QString streamError = QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ");
  struct Case { const char* what; QByteArray bytes; QString error; };
  const Case cases[] = {
      {"8000 x 8000 in 1,000 bytes", bitmap(8000, 8000, 24, 0, 1000), streamError},
      {"60,000,000 x 1", bitmap(60000000, 1, 1, 0, 1000), streamError},
      {"rows past any size", bitmap(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 100), streamError},
      {"RLE8 8000 x 8000 in 2 KB", bitmap(8000, 8000, 8, 1, 2048), streamError},
      {"RLE4 8000 x 8000 in 2 KB", bitmap(8000, 8000, 4, 2, 2048), streamError},
      {"24-bit rows one byte short", bitmap(3, 2, 24, 0, 2 * 12 - 1), streamError},
      {"24-bit rows whole", bitmap(3, 2, 24, 0, 2 * 12), QStringLiteral("<no error>")},
      {"RLE8 within what its bytes give", bitmap(100, 10, 8, 1, 2048),
       QStringLiteral("<no error>")},
      {"RLE8 8000 x 4000 in 1 MB", bitmap(8000, 4000, 8, 1, 1000000), QStringLiteral("<no error>")},
      {"RLE8 8000 x 8000 in 1 MB", bitmap(8000, 8000, 8, 1, 1000000),
       QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 before = residentBytes();
    QImage kept;
    EXPECT_EQ(errorOf([&] { kept = decodeBitmap(c.bytes); }), c.error);
    EXPECT_LT(residentBytes() - before, 64 << 20);
  }
}
