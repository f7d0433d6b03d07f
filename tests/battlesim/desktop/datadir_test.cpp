#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "battlesim/desktop/sound.h"

using namespace battlesim;

namespace {

// A prefix laid out as an installation lays it out (bin/, share/battlesim/),
// with only the parts a case asks for.
struct Layout {
  bool dataFolder;      // share/battlesim exists
  bool dataIsFile;      // share/battlesim is a plain file
  const char* binary;   // the binary's folder as the program sees it
  const char* expected; // the data folder found, relative to the prefix
};

// Without it GoogleTest names each case by the struct's raw bytes, padding
// included, which memory checkers rightly call uninitialised.
void PrintTo(const Layout& c, std::ostream* os) {
  *os << (c.dataFolder ? "share/battlesim, " : "") << (c.dataIsFile ? "share/battlesim a file, " : "")
      << c.binary << " -> " << c.expected;
}

class DataFolder : public ::testing::TestWithParam<Layout> {};

TEST_P(DataFolder, FoundRelativeToTheBinary) {
  const Layout& c = GetParam();
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  const QDir root(prefix.path());
  ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
  if (c.dataFolder) ASSERT_TRUE(root.mkpath(QStringLiteral("share/battlesim/media")));
  if (c.dataIsFile) {
    ASSERT_TRUE(root.mkpath(QStringLiteral("share")));
    QFile file(root.filePath(QStringLiteral("share/battlesim")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(dataFolderOf(root.filePath(QString::fromLatin1(c.binary))),
            QDir::cleanPath(root.filePath(QString::fromLatin1(c.expected))));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolder,
    ::testing::Values(Layout{true, false, "bin", "share/battlesim"},  // installed
                      Layout{false, false, "bin", "bin"},             // a build tree
                      Layout{false, true, "bin", "bin"},              // not a folder
                      Layout{true, false, "bin/.", "share/battlesim"},
                      Layout{true, false, "bin/../bin/", "share/battlesim"}));

// In the build the sound file lies beside the binaries, where the build
// writes it.
TEST(DataFolderInBuild, SoundFileIsTheBuiltOne) {
  EXPECT_EQ(QFileInfo(soundFilePath()).canonicalFilePath(),
            QFileInfo(QStringLiteral(BUILT_SOUND_FILE)).canonicalFilePath());
  EXPECT_TRUE(QFileInfo(soundFilePath()).isFile());
}

}  // namespace
