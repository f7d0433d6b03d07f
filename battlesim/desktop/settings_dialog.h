#pragma once
// All five run parameters in one form: both strengths, both hit
// probabilities and the slow-down, each checked as the Change sequence
// checks its answer, with the reason for a refusal beside its field. OK
// applies all of them at once; Cancel changes nothing.
#include <QDialog>
#include <optional>

#include "battlesim/core/parameters.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace battlesim {

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  SettingsDialog(const RunParameters& current, QWidget* parent = nullptr);

  // The parameters the form holds when every field passes; otherwise none,
  // and each refused field shows why beside it.
  std::optional<RunParameters> checkedParameters();
  // What OK accepted (the starting values until then).
  const RunParameters& parameters() const { return parameters_; }

  void accept() override;

  QLineEdit* leftStrength;
  QLineEdit* rightStrength;
  QLineEdit* leftProbability;
  QLineEdit* rightProbability;
  QCheckBox* slowDown;
  QLabel* leftStrengthError;
  QLabel* rightStrengthError;
  QLabel* leftProbabilityError;
  QLabel* rightProbabilityError;

 private:
  RunParameters parameters_;
};

}  // namespace battlesim
