/*
 * Creates a window's actions for repeating a run, copying its seed, and exporting pictures and
 * data, all drawn from callbacks the window supplies. Every save goes through chooseSaveFile,
 * which defaults to Qt's own save dialog and can be replaced. The chosen path gets the filter's
 * extension and is written atomically. refresh ties the repeat text and the enabled states to
 * lastSeed and hasData; it runs on construction, after each run ends, and whenever a menu holding
 * the items opens.
 */
#include "toolkit/desktop/run_export.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QWidget>

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/export.h"
#include "toolkit/desktop/pacing.h"

namespace toolkit {

namespace {

QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                    const QString& suggested) {
  QFileDialog dialog(parent, caption, suggested, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension takes the filter's before the dialog
  // asks about overwriting, so the question is about the file written.
  dialog.setDefaultSuffix(filterExtension(filter));
  // Cancelling or selecting nothing returns an empty string, which callers treat as no save.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString RunExport::repeatText(std::optional<std::uint64_t> seed) {
  // Seed 42 gives "&Repeat run (seed 42)"; with no seed the text is generic.
  return seed ? tr("&Repeat run (seed %1)").arg(*seed) : tr("&Repeat last run");
}

RunExport::RunExport(QWidget* window, Sources sources)
    : QObject(window), window_(window), sources_(std::move(sources)) {
  // The default chooser; a test or caller may assign another after construction.
  chooseSaveFile = [this](const QString& caption, const QString& filter, const QString& suggested) {
    return askSaveFile(window_, caption, filter, suggested);
  };
  auto make = [this](const QString& text, QKeySequence key, auto&& act) {
    auto* action = new QAction(text, window_);
    if (!key.isEmpty()) action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    connect(action, &QAction::triggered, this, handler(std::forward<decltype(act)>(act)));
    return action;
  };
  // The refresh at the end of the constructor sets this text and enables it only when a seed
  // exists.
  repeatAction = make(repeatText(std::nullopt), QKeySequence(Qt::CTRL | Qt::Key_R),
                      [this] { sources_.repeat(); });
  copySeedAction = make(tr("Copy run s&eed"), QKeySequence(), [this] {
    // Does nothing before the first run.
    if (const auto seed = sources_.lastSeed()) copyText(QString::number(*seed));
  });
  savePictureAction =
      make(tr("Save p&icture..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
        savePicture(tr("Save picture"), sources_.program + QStringLiteral(".png"),
                    sources_.windowPicture());
      });
  copyPictureAction = make(tr("C&opy picture"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                           [this] { copyPicture(sources_.windowPicture()); });
  // Each lambda holds its own copy of the chart, so its take and fileName remain valid after the
  // loop.
  for (const Picture& chart : sources_.charts)
    chartActions.push_back(make(chart.menuText, QKeySequence(), [this, chart] {
      savePicture(tr("Save picture"), chart.fileName, chart.take());
    }));
  saveDataAction = make(tr("Sa&ve data..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), [this] {
    // Checked again when triggered, since enabled states are refreshed only after runs and when
    // menus open.
    if (!dataToSave()) return;
    // The CSV is taken before the dialog opens.
    const QString csv = sources_.dataCsv();
    const QString filter = tr("CSV files (*.csv)");
    // withFilterExtension also covers a replaced chooser that returns a name without the
    // extension.
    const QString path = withFilterExtension(
        chooseSaveFile(tr("Save data"), filter, sources_.program + QStringLiteral(".csv")), filter);
    if (path.isEmpty()) return;
    writeFileAtomically(path, csv.toUtf8());
  });
  // Queued, so refresh runs on a later pass of the event loop, after the code that emitted
  // runEnded has returned.
  connect(&runEvents(), &RunEvents::runEnded, this, &RunExport::refresh, Qt::QueuedConnection);
  refresh();
}

void RunExport::savePicture(const QString& caption, const QString& suggested,
                            const QImage& picture) {
  const QString filter = tr("PNG pictures (*.png)");
  const QString path = withFilterExtension(chooseSaveFile(caption, filter, suggested), filter);
  if (path.isEmpty()) return;
  writeFileAtomically(path, pngBytes(picture));
}

void RunExport::refresh() {
  const auto seed = sources_.lastSeed();
  repeatAction->setText(repeatText(seed));
  repeatAction->setEnabled(seed.has_value());
  copySeedAction->setEnabled(seed.has_value());
  saveDataAction->setEnabled(dataToSave());
}

bool RunExport::dataToSave() const {
  // Requires a last run; hasData, when set, can still say there is no data.
  return sources_.lastSeed() && (!hasData || hasData());
}

void RunExport::addRunItemsTo(QMenu* menu) {
  menu->addAction(repeatAction);
  menu->addAction(copySeedAction);
  // Refreshes on each opening, so the menu shows current texts and states.
  connect(menu, &QMenu::aboutToShow, this, &RunExport::refresh);
}

void RunExport::addExportItemsTo(QMenu* menu) {
  menu->addAction(savePictureAction);
  menu->addAction(copyPictureAction);
  for (QAction* a : chartActions) menu->addAction(a);
  menu->addSeparator();
  menu->addAction(saveDataAction);
  connect(menu, &QMenu::aboutToShow, this, &RunExport::refresh);
}

}  // namespace toolkit
