/*
 * These tests drive SettingsDialog with key presses and mouse clicks, as a user would. The first
 * test checks that the fields show the given RunParameters and that Ok applies every edit
 * together. The second test types refused texts and checks several things: the dialog stays open,
 * an error label appears beside each refused field and only there, and parameters() is unchanged
 * before and after Cancel.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "battlesim/core/battle.h"
#include "battlesim/desktop/settings_dialog.h"

using namespace battlesim;

namespace {
// Selecting everything and deleting it first means the typed text replaces the field's text
// instead of being added to it.
void type(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}
QPushButton* button(SettingsDialog& d, QDialogButtonBox::StandardButton which) {
  return d.findChild<QDialogButtonBox*>()->button(which);
}
}  // namespace

TEST(SettingsDialog, ShowsTheCurrentValuesAndOkAppliesAllAtOnce) {
  RunParameters current;
  current.initialStrength = {{30, 40}};
  current.hitProbability = {{0.25, 0.00000001}};
  current.slowDown = false;
  SettingsDialog d(current);
  d.show();
  EXPECT_EQ(d.leftStrength->text(), QStringLiteral("30"));
  EXPECT_EQ(d.rightStrength->text(), QStringLiteral("40"));
  EXPECT_EQ(d.leftProbability->text(), QStringLiteral("0.25"));
  // A probability of 0.00000001 is expected to be shown in exponent form, not as a long run of
  // zeros.
  EXPECT_EQ(d.rightProbability->text(), QStringLiteral("1e-08"));
  EXPECT_FALSE(d.slowDown->isChecked());

  type(d.leftStrength, QStringLiteral("100"));
  type(d.rightStrength, QStringLiteral("1"));
  type(d.leftProbability, QStringLiteral("1"));
  type(d.rightProbability, QStringLiteral("0"));
  // The space key toggles the focused check box, so slowDown goes from false to true. That is why
  // the expected parameters below have it true.
  d.slowDown->setFocus();
  QTest::keyClick(d.slowDown, Qt::Key_Space);
  QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  RunParameters expected;
  expected.initialStrength = {{100, 1}};
  expected.hitProbability = {{1.0, 0.0}};
  expected.slowDown = true;
  EXPECT_EQ(d.parameters(), expected);
}

TEST(SettingsDialog, RefusedFieldsSayWhyBesideThemAndNothingIsApplied) {
  struct Case {
    const char* left;
    const char* right;
    const char* pLeft;
    const char* pRight;
    std::vector<int> refused;  // 0..3: left, right, p(left), p(right)
  };
  // Each case lists the fields that must be refused, and only those. A comma decimal such as
  // "0,5", "nan", "inf", an empty text and out-of-range numbers are all refused.
  const Case cases[] = {
      {"0", "101", "0.1", "0.1", {0, 1}},
      {"abc", "50", "-0.1", "1.5", {0, 2, 3}},
      {"50", "50", "nan", "inf", {2, 3}},
      {"50", "50", "0", "0", {3}},  // neither side could ever hit
      {"", "50", "0.1", "0,5", {0, 3}},
  };
  for (const Case& c : cases) {
    RunParameters current;
    SettingsDialog d(current);
    d.show();
    QLineEdit* fields[] = {d.leftStrength, d.rightStrength, d.leftProbability, d.rightProbability};
    QLabel* errors[] = {d.leftStrengthError, d.rightStrengthError, d.leftProbabilityError,
                        d.rightProbabilityError};
    const char* texts[] = {c.left, c.right, c.pLeft, c.pRight};
    for (int i = 0; i < 4; ++i) type(fields[i], QString::fromLatin1(texts[i]));
    QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
    // When any field is refused, Ok does not close the dialog.
    EXPECT_TRUE(d.isVisible()) << c.left << " " << c.pRight;
    for (int i = 0; i < 4; ++i) {
      const bool refused = std::find(c.refused.begin(), c.refused.end(), i) != c.refused.end();
      EXPECT_EQ(!errors[i]->text().isEmpty(), refused) << c.left << " field " << i;
    }
    EXPECT_EQ(d.parameters(), current);
    // Only the case with both probabilities at "0" has pLeft "0". The neither-side text is
    // reported beside the right probability field.
    if (std::string(c.pLeft) == "0")
      EXPECT_EQ(d.rightProbabilityError->text(), NeitherSideCanHitText);
    // Cancel leaves everything as it was.
    QTest::mouseClick(button(d, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.parameters(), current);
  }
}
