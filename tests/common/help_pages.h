#pragma once
// The figures of a program's help pages, checked against the program: a
// test lists each passage that quotes a figure (the passage as the page
// reads it, in each language) beside the check of that figure, and every
// number a page shows must lie in one of the passages listed, so that a
// figure added to a page without a check fails the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <vector>

#include "toolkit/core/random.h"
#include "toolkit/desktop/window_size.h"

namespace help_pages {

// The window sizes and the length of a seed, as every help page quotes
// them, checked here against the program.
inline QStringList sizeAndSeedPassages(const QString& languageCode) {
  EXPECT_EQ(toolkit::WindowSizes, (std::array<int, 4>{100, 125, 150, 200}));
  EXPECT_EQ(std::to_string(toolkit::MaxSeed).size(), 15u);
  EXPECT_EQ(std::to_string(toolkit::MaxSeed), std::string(15, '9'));
  if (languageCode == u"ja")
    return {QStringLiteral("125 %、150 %、200 %"), QStringLiteral("15 桁までの整数")};
  return {QStringLiteral("125 %, 150 % or 200 %"), QStringLiteral("up to 15 digits")};
}

// The passages that every window's help page has: the sizes, the length of
// a seed, and (in Japanese) the seeds of a program started with --seed S.
// Run 1 of a master seed S is S itself; each later run takes a seed derived from S.
inline void expectRunSeedsOfAMasterSeed() {
  for (const std::uint64_t s : {std::uint64_t{0}, std::uint64_t{42}, toolkit::MaxSeed}) {
    const toolkit::RunSeeds seeds(s);
    EXPECT_EQ(seeds.seedOfRun(1), s);
    EXPECT_NE(seeds.seedOfRun(2), s);
    EXPECT_NE(seeds.seedOfRun(3), seeds.seedOfRun(2));
  }
}

inline QStringList sharedPassages(const QString& languageCode) {
  expectRunSeedsOfAMasterSeed();
  if (languageCode == u"ja")
    return sizeAndSeedPassages(languageCode) +
           QStringList{QStringLiteral("1 回目の実行は S そのもの、2 回目からは S から導いたシード")};
  return sizeAndSeedPassages(languageCode);
}

// A help page's file: a program's resource (":/help/...") or a file of the
// source tree.
inline QString fileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no help page " << path.toStdString();
    return {};
  }
  return QString::fromUtf8(file.readAll());
}

// A page's text as a browser or the help dialog shows it (entities resolved,
// tags gone), with runs of white space made single spaces.
inline QString plainText(const QString& html) {
  return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The text of a window's help page.
inline QString pageText(const QString& program, const QString& languageCode) {
  return plainText(fileText(QStringLiteral(":/help/%1/about.%2.html").arg(program, languageCode)));
}

// Checks that each passage appears in a page's text, and that every number
// in the text lies inside a passage that appears. `name` names the page in
// the failures.
inline void expectEveryFigureListedInText(const QString& name, const QString& text,
                                          const QStringList& passages) {
  SCOPED_TRACE(name.toStdString());
  std::vector<bool> covered(static_cast<std::size_t>(text.size()), false);
  for (const QString& passage : passages) {
    const int first = text.indexOf(passage);
    EXPECT_GE(first, 0) << "the page no longer reads: " << passage.toStdString();
    for (int at = first; at >= 0; at = text.indexOf(passage, at + 1))
      for (int i = at; i < at + passage.size(); ++i) covered[static_cast<std::size_t>(i)] = true;
  }
  static const QRegularExpression number(QStringLiteral(R"(\d+(?:,\d{3})*(?:\.\d+)?|\.\d+)"));
  for (auto it = number.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    bool inside = true;
    for (int i = m.capturedStart(); i < m.capturedEnd(); ++i)
      inside = inside && covered[static_cast<std::size_t>(i)];
    EXPECT_TRUE(inside) << "a figure with no check: " << m.captured().toStdString() << " in \""
                        << text.mid(std::max(0, static_cast<int>(m.capturedStart()) - 30), 70).toStdString()
                        << "\"";
  }
}

// A window's help page (:/help/<program>/about.<code>.html): its own
// passages and those every window's page has.
inline void expectEveryFigureListed(const QString& program, const QString& languageCode,
                                    const QStringList& passages) {
  expectEveryFigureListedInText(QStringLiteral("%1 about.%2.html").arg(program, languageCode),
                                pageText(program, languageCode),
                                passages + sharedPassages(languageCode));
}

// Any help page by its file (a page's help in the source tree, say): the
// passages given, and the sizes and the length of a seed.
inline void expectEveryFigureListedInFile(const QString& path, const QString& languageCode,
                                          const QStringList& passages) {
  expectEveryFigureListedInText(path, plainText(fileText(path)),
                                passages + sizeAndSeedPassages(languageCode));
}

}  // namespace help_pages
