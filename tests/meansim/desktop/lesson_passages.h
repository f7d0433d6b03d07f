#pragma once
// The lesson's figures that meansim's help pages quote, the window's and the
// page's alike, as each language reads them. HelpFigures.ValuesClassesAndTheStartingPopulation
// checks them against the sampling run and the population.
#include <QString>
#include <QStringList>

namespace meansim_help {

inline QStringList lessonPassages(const QString& languageCode) {
  if (languageCode == u"ja")
    return {QStringLiteral("0, 25, 50, 75, 100 の五つの値"),
            QStringLiteral("幅 5 の各階級（0〜5, 5〜10, … 95〜100）"), QStringLiteral("20 標本ごと"),
            QStringLiteral("μ = 37.5、σ ≈ 39.1"), QStringLiteral("= 30 のとき標準誤差は約 7.1"),
            QStringLiteral("標本の大きさ 10 と 100"), QStringLiteral("R − 1 で割ります"),
            QStringLiteral("1, 2, 5 の小さな標本"), QStringLiteral("標本の大きさが 1 のとき"),
            QStringLiteral("さらに 500 個の標本を加える"),
            // The name of the Run menu's Step, not a figure.
            QStringLiteral("1 ステップ進める")};
  return {QStringLiteral("five values, 0, 25, 50, 75 and 100"),
          QStringLiteral("each class of width 5 (0 to 5, 5 to 10, ... 95 to 100)"),
          QStringLiteral("redrawn every 20 samples"), QStringLiteral("μ = 37.5 and σ ≈ 39.1"),
          QStringLiteral("= 30 the standard error is about 7.1"),
          QStringLiteral("sample sizes 10 and 100"),
          // The sample SD of the means (Population.StatisticsAgainstFiguresWorkedOutByHand).
          QStringLiteral("divides by R − 1"), QStringLiteral("samples too, of 1, 2 and 5 values"),
          QStringLiteral("With samples of 1"), QStringLiteral("Add 500 more samples")};
}

}  // namespace meansim_help
