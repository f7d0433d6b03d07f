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
#include <string>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <vector>

#include "toolkit/core/random.h"
#include "toolkit/desktop/window_size.h"

namespace help_pages {

// The passages that every page has: the window sizes and the length of a
// seed, checked here against the program.
inline QStringList sharedPassages(const QString& languageCode) {
  EXPECT_EQ(toolkit::WindowSizes, (std::array<int, 4>{100, 125, 150, 200}));
  EXPECT_EQ(std::to_string(toolkit::MaxSeed).size(), 15u);
  EXPECT_EQ(std::to_string(toolkit::MaxSeed), std::string(15, '9'));
  if (languageCode == u"ja")
    return {QStringLiteral("125 %、150 %、200 %"), QStringLiteral("15 桁までの整数"),
            QStringLiteral("1 回目の実行は S そのもの、2 回目からは S から導いたシード")};
  return {QStringLiteral("125 %, 150 % or 200 %"), QStringLiteral("up to 15 digits")};
}

// The page's text as the help dialog shows it (entities resolved, tags
// gone), with runs of white space made single spaces.
inline QString pageText(const QString& program, const QString& languageCode) {
  QFile file(QStringLiteral(":/help/%1/about.%2.html").arg(program, languageCode));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no help page " << file.fileName().toStdString();
    return {};
  }
  return QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll()))
      .toPlainText()
      .simplified();
}

// Checks that each passage appears in the page, and that every number in
// the page lies inside a passage that appears.
inline void expectEveryFigureListed(const QString& program, const QString& languageCode,
                                    const QStringList& passages) {
  SCOPED_TRACE(QStringLiteral("%1 about.%2.html").arg(program, languageCode).toStdString());
  const QString text = pageText(program, languageCode);
  std::vector<bool> covered(static_cast<std::size_t>(text.size()), false);
  for (const QString& passage : passages + sharedPassages(languageCode)) {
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

}  // namespace help_pages
