/*
 * Lays out four text fields and a check box in a grid, each field with a red label beside it for
 * its refusal, and fills them from the current parameters. OK runs accept, which checks every
 * field through checkedParameters and closes the form only when all pass, storing the result in
 * parameters_. Cancel leaves parameters_ at the starting values.
 */
#include "battlesim/desktop/settings_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "battlesim/core/battle.h"
#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/numeric.h"

namespace battlesim {

namespace {

// Up to 15 significant digits, so a probability of 0.1 reads back as 0.1, and the range texts show
// plain 0 and 1.
QString numberText(double v) { return QString::number(v, 'g', 15); }

// The value of a field within [low, high], or the reason it is refused.
template <class T>
std::optional<T> checked(QLineEdit* field, QLabel* error, T low, T high,
                         T (*convert)(const QString&)) {
  // Cut to AnswerLength, the same limit as the field's maximum length.
  const QString text = toolkit::cutString(field->text(), AnswerLength);
  try {
    const T value = convert(text);
    if (value >= low && value <= high) {  // not a NaN either
      error->clear();
      return value;
    }
    // For a strength, "150" converts but lands here and shows "must be from 1 to 100".
    error->setText(QCoreApplication::translate("battlesim::SettingsDialog", "must be from %1 to %2")
                       .arg(numberText(low), numberText(high)));
  } catch (const toolkit::Error& e) {
    // A text the converter refuses shows the error's own message instead of the range.
    error->setText(messageOf(e));
  }
  return std::nullopt;
}

}  // namespace

SettingsDialog::SettingsDialog(const RunParameters& current, QWidget* parent)
    : QDialog(parent), parameters_(current) {
  setWindowTitle(tr("Settings"));
  auto* grid = new QGridLayout;
  auto row = [&](int r, const QString& caption, const QString& value, QLineEdit*& field,
                 QLabel*& error) {
    auto* label = new QLabel(caption, this);
    field = new QLineEdit(value, this);
    field->setMaxLength(AnswerLength);
    label->setBuddy(field);
    error = new QLabel(this);
    QPalette pal = error->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    error->setPalette(pal);
    grid->addWidget(label, r, 0);
    grid->addWidget(field, r, 1);
    grid->addWidget(error, r, 2);
  };
  row(0, tr("N of &Left [1-100]:"), QString::number(current.initialStrength[Left]),
      leftStrength, leftStrengthError);
  row(1, tr("N of &Right [1-100]:"), QString::number(current.initialStrength[Right]),
      rightStrength, rightStrengthError);
  row(2, tr("P(hit) of L&eft [0-1]:"), numberText(current.hitProbability[Left]),
      leftProbability, leftProbabilityError);
  row(3, tr("P(hit) of R&ight [0-1]:"), numberText(current.hitProbability[Right]),
      rightProbability, rightProbabilityError);
  slowDown = new QCheckBox(tr("&Slow down"), this);
  slowDown->setChecked(current.slowDown);
  grid->addWidget(slowDown, 4, 1, 1, 2);
  // Keeps the error column at least 260 pixels wide even while every error label is empty.
  grid->setColumnMinimumWidth(2, 260);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

std::optional<RunParameters> SettingsDialog::checkedParameters() {
  // Every field is checked, so that every refusal shows at once.
  const auto left = checked<int>(leftStrength, leftStrengthError, 1, 100, &toolkit::strToInt);
  const auto right = checked<int>(rightStrength, rightStrengthError, 1, 100, &toolkit::strToInt);
  const auto pLeft =
      checked<double>(leftProbability, leftProbabilityError, 0.0, 1.0, &toolkit::strToFloat);
  const auto pRight =
      checked<double>(rightProbability, rightProbabilityError, 0.0, 1.0, &toolkit::strToFloat);
  if (!left || !right || !pLeft || !pRight) return std::nullopt;
  // Checked only once all four pass: with both probabilities 0 neither side could hit, so the
  // refusal is shown beside the Right field.
  if (*pLeft == 0 && *pRight == 0) {
    rightProbabilityError->setText(QString::fromStdString(neitherSideCanHitMessage()));
    return std::nullopt;
  }
  RunParameters p;
  p.initialStrength = {{*left, *right}};
  p.hitProbability = {{*pLeft, *pRight}};
  p.slowDown = slowDown->isChecked();
  return p;
}

// OK with a refused field leaves the form open with its reasons shown, and parameters_ changes
// only when every field passes.
void SettingsDialog::accept() {
  if (const auto p = checkedParameters()) {
    parameters_ = *p;
    QDialog::accept();
  }
}

}  // namespace battlesim
