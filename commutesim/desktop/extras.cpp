// What the window offers beyond its own controls, in its context menu and by
// shortcut: repeating a run, export, the charts' legend, capacity line and
// scales, and help. The charts' extras start off and are remembered.
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>

#include "commutesim/desktop/main_window.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/export.h"
#include "toolkit/desktop/help.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/run_with_seed.h"
#include "toolkit/desktop/window_size.h"

using namespace toolkit;

namespace commutesim {

void MainWindow::buildExtras() {
  QMenu* menu = windowMenu->menu();
  runExport = new RunExport(
      this, {[this] { return session_.lastSeed(); }, [this] { runSession(RunStart::Repeat); },
             [this] { return widgetPicture(this); },
             {{tr("Save passe&ngers chart..."), QStringLiteral("passengers.png"),
               [this] { return imageOf(passengerChart->canvas()); }},
              {tr("Save preferences c&hart..."), QStringLiteral("preferences.png"),
               [this] { return imageOf(preferenceChart->canvas()); }}},
             [this] { return QString::fromStdString(session_.lastRunCsv()); },
             QStringLiteral("commutesim")});
  menu->addSeparator();
  runExport->addRunItemsTo(menu);
  // Run with seed: the current settings on a typed seed.
  auto* runWithSeed = new RunWithSeed(
      this, [this] { return session_.lastSeed(); },
      [this](std::uint64_t seed) { runSession(RunStart::WithSeed, seed); });
  runWithSeed->addTo(menu, runExport->repeatAction);
  menu->addSeparator();
  runExport->addExportItemsTo(menu);
  menu->addSeparator();
  auto option = [&](const QString& text, Qt::Key key, const QString& settingsKey) {
    return addViewOption(this, menu, text, QKeySequence(Qt::CTRL | key), settingsKey,
                         [this](bool) { session_.setViewOptions(viewOptionsChosen()); });
  };
  legendAction = option(tr("Le&gend"), Qt::Key_L, QStringLiteral("view/legend"));
  capacityAction = option(tr("Capacit&y line"), Qt::Key_Y, QStringLiteral("view/capacity"));
  scalesAction = option(tr("S&cales"), Qt::Key_K, QStringLiteral("view/scales"));
  menu->addSeparator();
  QAction* beforeHelp = menu->actions().constLast();
  const HelpActions help =
      addHelpActions(this, menu, QStringLiteral("commutesim"),
                     tr("A hundred commuters learn which of five options to take."));
  helpAction = help.help;
  aboutAction = help.about;

  // Size, before help: made once every control and menu is there to be scaled.
  windowSize = new WindowSize(this, this);
  windowSize->addMenuTo(menu, beforeHelp);
}

ViewOptions MainWindow::viewOptionsChosen() const {
  return {legendAction->isChecked(), capacityAction->isChecked(), scalesAction->isChecked()};
}

}  // namespace commutesim
