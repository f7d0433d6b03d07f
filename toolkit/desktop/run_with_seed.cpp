/*
 * Offers "Run with seed...": it asks for a seed in an input box until it gets a valid one or the
 * user cancels, then hands the seed to the window's run callback. The action does nothing while a
 * run is in progress, and each menu holding it greys it out as it opens.
 */
#include "toolkit/desktop/run_with_seed.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include "toolkit/desktop/application.h"
#include "toolkit/core/command_line.h"
#include "toolkit/desktop/dialogs.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/core/random.h"

namespace toolkit {

RunWithSeed::RunWithSeed(QWidget* window, std::function<std::optional<std::uint64_t>()> lastSeed,
                         std::function<void(std::uint64_t)> run)
    : QObject(window), window_(window), lastSeed_(std::move(lastSeed)), run_(std::move(run)) {
  action = new QAction(tr("Run &with seed..."), window_);
  action->setObjectName(QStringLiteral("runWithSeed"));
  connect(action, &QAction::triggered, this, handler([this] {
            // The enabled state is updated only as the menu opens, so this check covers a trigger
            // that comes during a run.
            if (runInProgress()) return;
            if (const auto seed = askSeed()) run_(*seed);
          }));
}

void RunWithSeed::addTo(QMenu* menu, QAction* after) {
  const QList<QAction*> actions = menu->actions();
  const qsizetype at = actions.indexOf(after);
  // Inserts before the item that follows `after`; when `after` is missing or last, nullptr appends
  // the action at the end.
  menu->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, action);
  connect(menu, &QMenu::aboutToShow, this, [this] { action->setEnabled(!runInProgress()); });
}

QString RunWithSeed::prompt() {
  return tr("Seed of the run (a whole number from 0 to %1):").arg(MaxSeed);
}

QString RunWithSeed::refusal(const QString& text) {
  return tr("\"%1\" is not a seed. A seed is a whole number from 0 to %2.").arg(text).arg(MaxSeed);
}

std::optional<std::uint64_t> RunWithSeed::askSeed() {
  const auto last = lastSeed_();
  // Filled with the last seed, or empty before the first run; after a refusal it holds the trimmed
  // text as typed.
  QString text = last ? QString::number(*last) : QString();
  for (;;) {
    QInputDialog dialog(window_);
    dialog.setWindowTitle(tr("Run with seed"));
    dialog.setLabelText(prompt());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(text);
    // Selected, so typing replaces the offered seed.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Blanks around a pasted seed do not count.
    text = dialog.textValue().trimmed();
    if (const auto seed = parseSeed(text.toStdString())) return seed;
    // Only the first 60 characters are quoted in the message; the box then comes back with the
    // full text.
    showWarning(refusal(text.left(60)), window_);
  }
}

}  // namespace toolkit
