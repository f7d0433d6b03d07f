/*
 * Builds and runs the simulation window: fixed-geometry controls, a File menu for the notes and
 * the logo picture, and the Run menu's controls. The window is the Session's view: session_
 * reaches the charts through chartCanvas and sizeChart, and calls back with the samples drawn,
 * each sample's end and the run's end. The notes keep three pieces of state: the document's
 * modified flag, notesFile_ and unreadableFile_. Every way the notes can go (New, Open, close)
 * asks notesMayGo first, and every save goes through saveNotesTo.
 */
#include "meansim/desktop/main_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <chrono>

#include "meansim/desktop/logo_image.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/bitmap.h"
#include "toolkit/desktop/dialogs.h"
#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/glyphs.h"
#include "toolkit/desktop/numeric.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/core/random.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/text_area.h"
#include "toolkit/desktop/textfile.h"

using namespace toolkit;

namespace meansim {

// The target of Save, and the name notesFile falls back to when no file is held.
const QString MainWindow::notesFilePath = QStringLiteral("e:\\class\\St971Memo.txt");
// Each text goes through tr, and callers fill %1 with arg.
QString MainWindow::saveChangesQuestion() {
  return tr("メモは変更されています。\n%1 に保存しますか?");
}
QString MainWindow::unreadableWarning() {
  return tr("ファイル %1 には読めない文字があります。\n"
            "読めなかった文字は � で示しています。");
}
QString MainWindow::overwriteUnreadableQuestion() {
  return tr("ファイル %1 には読めない文字がありました。\n"
            "上書きすると、その文字は失われます。上書きしますか?");
}

namespace {

// A file chosen in a dialog of the window system's own look; empty when cancelled.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QStringList& filters = {}) {
  QFileDialog dialog(parent);
  // Qt's own dialog rather than the native one, so that the QFileSystemModel and grid layout
  // looked up below exist.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // No overwrite question here: saveNotesTo asks its own, and only for a file that held unreadable
  // characters.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  // AnyFile accepts a name not yet on disk, which Save As needs.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // A label lists its patterns separated by ";", which the dialog would take
    // as one pattern: give its file list the separate patterns.
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto apply = [model](const QString& filter) {
      if (!model) return;
      // The patterns sit between the last "(" and the final ")": a label "Pictures (*.bmp;*.ico)"
      // gives "*.bmp;*.ico", then the list "*.bmp", "*.ico".
      const qsizetype open = filter.lastIndexOf(u'(');
      const QString patterns = filter.mid(open + 1).chopped(1);
      model->setNameFilters(patterns.split(u';', Qt::SkipEmptyParts));
    };
    // Deferred to the event loop, so it runs after the dialog's own handling of the same selection
    // and its patterns are the ones left in force.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [apply](const QString& f) { QTimer::singleShot(0, [apply, f] { apply(f); }); });
    // The first label is in force when the dialog opens; the timer fires once exec runs the event
    // loop, and &dialog as context drops it if the dialog is gone.
    QTimer::singleShot(0, &dialog, [apply, f = filters.first()] { apply(f); });
    // A preview of the picture under the cursor, beside the file list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      // Parented to the dialog, so it is destroyed with it when chooseFile returns.
      auto* preview = new QLabel(&dialog);
      preview->setFixedSize(160, 160);
      preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      preview->setAlignment(Qt::AlignCenter);
      // Added in a new column right of the existing ones, spanning rows 1 and 2.
      grid->addWidget(preview, 1, grid->columnCount(), 2, 1);
      QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImage img;
        try {
          // A path that does not load as a picture throws; the catch leaves img null, which clears
          // the preview instead of ending the dialog.
          img = loadBitmapFile(path);
        } catch (const Error&) {
        }
        preview->setPixmap(img.isNull() ? QPixmap()
                                        : QPixmap::fromImage(img.scaled(156, 156, Qt::KeepAspectRatio)));
      });
    }
  }
  // Cancel, or an accept with nothing selected, gives the empty string that every caller treats as
  // a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(face(kPGothic, 12));
  auto* client = new QWidget(this);
  // The client area of a 932 x 595 window with its frame, title bar and menu.
  client->setFixedSize(916, 536);
  setCentralWidget(client);
  // nameObjects below needs every control and action pointer set, so both builders run first.
  buildControls(client);
  buildMenu();
  nameObjects({{populationChart, "populationChart"}, {logo, "logo"}, {sampleChart, "sampleChart"},
               {distributionChart, "distributionChart"}, {buttonPanel, "buttonPanel"},
               {startButton, "startButton"}, {endButton, "endButton"},
               {samplesDrawnBox, "samplesDrawnBox"}, {spareBox, "spareBox"}, {notes, "notes"},
               {calendar, "calendar"}, {heading, "heading"}, {populationLabel, "populationLabel"},
               {sampleLabel, "sampleLabel"}, {distributionLabel, "distributionLabel"},
               {sampleSizeGroup, "sampleSizeGroup"}, {repetitionsGroup, "repetitionsGroup"},
               {fileMenu, "fileMenu"}, {newAction, "newAction"}, {openAction, "openAction"},
               {saveAction, "saveAction"}, {saveAsAction, "saveAsAction"},
               {exitAction, "exitAction"}, {loadPictureAction, "loadPictureAction"},
               {runMenu, "runMenu"}, {exportMenu, "exportMenu"}, {viewMenu, "viewMenu"},
               {populationMenu, "populationMenu"}, {helpMenu, "helpMenu"},
               {statisticsLine, "statisticsLine"}});
  // The charts exist before the session is asked to frame them.
  prepareWindow();
  move(74, 97);
  // Start has the focus at open, matching the tab order set at the end of buildControls.
  startButton->setFocus();
  new EnterKeys(this, endButton, notes);
}

void MainWindow::buildControls(QWidget* client) {
  populationChart = new PaintBox(client);
  populationChart->setGeometry(10, 10, 220, 220);

  logo = new ImageBox(client);
  logo->setGeometry(760, 0, 129, 121);
  // The built-in picture is shown until Load Image replaces it.
  logo->setPicture(makeLogo());

  sampleChart = new PaintBox(client);
  sampleChart->setGeometry(10, 270, 220, 220);
  distributionChart = new PaintBox(client);
  distributionChart->setGeometry(270, 150, 220, 340);

  buttonPanel = new QFrame(client);
  buttonPanel->setGeometry(757, 451, 129, 78);
  buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  setColours(buttonPanel, clScrollBar, clWindowText);

  const QFont buttonFont = face(kGothic, 13, true);
  startButton = new QPushButton(checkGlyph(), QStringLiteral("Start"), client);
  startButton->setGeometry(782, 462, 76, 25);
  startButton->setFont(buttonFont);
  connect(startButton, &QPushButton::clicked, this, handler([this] { startRun(); }));
  endButton = new QPushButton(doorGlyph(), QStringLiteral("End"), client);
  endButton->setGeometry(782, 494, 76, 25);
  endButton->setFont(buttonFont);
  endButton->setDefault(true);
  connect(endButton, &QPushButton::clicked, this, handler([this] { endProgram(); }));

  samplesDrawnBox = new QLineEdit(client);
  samplesDrawnBox->setGeometry(566, 464, 46, 20);

  notes = new TextArea(client);
  notes->setGeometry(520, 128, 369, 201);
  notes->setFont(face(kGothic, 16));
  notes->setLineWrapMode(QPlainTextEdit::NoWrap);
  notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notes->setTabChangesFocus(true);  // Tab leaves the notes; Enter still breaks a line
  {
    QPalette pal = notes->palette();
    // Only the text colour changes; the rest of the palette stays as inherited.
    pal.setColor(QPalette::Text, toQColor(clNavy));
    notes->setPalette(pal);
  }

  spareBox = new QLineEdit(client);
  spareBox->setGeometry(566, 490, 46, 20);

  calendar = new QCalendarWidget(client);
  calendar->setGeometry(272, 40, 182, 100);
  calendar->setFirstDayOfWeek(Qt::Sunday);
  calendar->setNavigationBarVisible(false);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  calendar->setFont(face(kPGothic, 9));
  // Today is selected at start, and the two handlers below keep it so.
  calendar->setSelectedDate(QDate::currentDate());
  // Seven rows (day names and six weeks) must share the 100 pixels.
  if (auto* view = calendar->findChild<QTableView*>()) {
    // With a minimum section of 10 and Stretch, the seven rows share the 100 pixels at about 14
    // each.
    view->verticalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setMinimumHeight(0);
    view->horizontalHeader()->setMinimumSectionSize(10);
  }
  // Read-only: whatever is clicked, today stays selected and its month shown.
  connect(calendar, &QCalendarWidget::selectionChanged, this, [this] {
    // The comparison stops the reset from acting when today is already selected.
    if (calendar->selectedDate() != QDate::currentDate())
      calendar->setSelectedDate(QDate::currentDate());
  });
  connect(calendar, &QCalendarWidget::currentPageChanged, this, [this] {
    const QDate today = QDate::currentDate();
    // Any move to another month or year, by keys or wheel, snaps back to today's page.
    if (calendar->yearShown() != today.year() || calendar->monthShown() != today.month())
      calendar->setCurrentPage(today.year(), today.month());
  });

  heading = new QLabel(QStringLiteral("Simulation of Central Limit Theorem"), client);
  heading->setGeometry(286, 7, 380, 31);
  heading->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  QFont headingFont = face(QStringLiteral("Arial Black"), 19);
  headingFont.setWeight(QFont::Black);  // the face is a heavy one; its substitute gets its boldest
  heading->setFont(headingFont);
  setColours(heading, clScrollBar, clNavy);

  const QFont labelFont = face(QStringLiteral("Arial"), 13, true);
  // Every label gets the bold Arial font and the same white and black colour pair.
  auto label = [&](const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, client);
    l->setGeometry(x, y, w, h);
    l->setFont(labelFont);
    setColours(l, clWhite, clBlack);
    return l;
  };
  populationLabel = label(QStringLiteral("Population"), 76, 235, 73, 20);
  sampleLabel = label(QStringLiteral("Sample"), 76, 491, 53, 20);
  distributionLabel = label(QStringLiteral("Distribution of Sample Mean"), 292, 491, 184, 20);

  sampleSizeGroup = new RadioGroup(client, QStringLiteral("SampleSize"),
                               {QStringLiteral(" 10"), QStringLiteral(" 30"), QStringLiteral(" 50"),
                                QStringLiteral("100")},
                               2);
  sampleSizeGroup->setFont(labelFont);
  sampleSizeGroup->place(562, 342, 127, 67);
  // Item 1, the second size, is selected at start.
  sampleSizeGroup->setItemIndex(1);
  // An item chosen is the sample size in force (the Population menu offers the others).
  for (int i = 0; i < sampleSizeGroup->count(); ++i)
    connect(sampleSizeGroup->item(i), &QRadioButton::toggled, this, [this, i](bool on) {
      // toggled fires for the item going off as well; only the one turning on is passed on, with
      // its index 0 to 3 as chooseSampleSize's item.
      if (on) runHandler([&] { chooseSampleSize(i); });
    });
  repetitionsGroup = new RadioGroup(client, QStringLiteral("# Repetition"),
                               {QStringLiteral(" 100"), QStringLiteral(" 500"),
                                QStringLiteral("1000"), QStringLiteral("2000")},
                               2);
  repetitionsGroup->setFont(labelFont);
  repetitionsGroup->place(704, 344, 129, 65);
  // Item 1 is selected at start; runWith reads the group at every start.
  repetitionsGroup->setItemIndex(1);

  // Tab order: Start first, so that it has the focus when the window opens.
  setTabOrder(startButton, endButton);
}

void MainWindow::buildMenu() {
  fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  newAction = fileMenu->addAction(QStringLiteral("&New"), this, handler([this] { clearNotes(); }));
  openAction = fileMenu->addAction(QStringLiteral("&Open..."), this, handler([this] { openNotes(); }));
  saveAction = fileMenu->addAction(QStringLiteral("&Save"), this, handler([this] { saveNotes(); }));
  saveAsAction = fileMenu->addAction(QStringLiteral("Save &As..."), this, handler([this] { saveNotesAs(); }));
  exitAction = fileMenu->addAction(QStringLiteral("E&xit"), this, handler([this] { exitProgram(); }));
  loadPictureAction = fileMenu->addAction(QStringLiteral("Load Image"), this, handler([this] { loadPicture(); }));
  // RunControls exists before the Run menu is filled by addTo.
  runControls = new RunControls(this);
  runMenu = menuBar()->addMenu(tr("&Run"));
  runControls->addTo(runMenu);
  // The other menus are added after Run, so File and Run lead the menu bar.
  buildExtraMenus();
  // Every menu opens during a run; only the Run menu's run control acts then.
  openDuringRuns(this, menuBar());
}

QStringList MainWindow::pictureFilters() {
  // The first label lists several patterns, which chooseFile splits on ";"; as the first entry it
  // is in force when the dialog opens.
  return {tr("すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)"), tr("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)"),
          tr("ｱｲｺﾝ (*.ico)"), tr("ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)"), tr("ﾒﾀﾌｧｲﾙ (*.wmf)")};
}

void MainWindow::prepareWindow() { frameCharts(); }

void MainWindow::frameCharts() { session_.frameCharts(); }

void MainWindow::startRun() { runWith(RunStart::Next); }

void MainWindow::runWith(RunStart start, std::uint64_t seed) {
  // Repetitions reach the session only at a start, so a change between runs counts from the next
  // one; a sample size chosen in the group goes to the session at once.
  session_.chooseRepetitions(repetitionsGroup->itemIndex());
  // showAddSamples runs only after runStoppable returns, whether the run ended or was stopped.
  runStoppable(this, [&] { session_.run(start, seed); });
  // The menus are given back as they were before the run: Add more samples
  // follows the picture the run left.
  showAddSamples();
}

// End closes like Exit, so closeEvent's question about changed notes applies.
void MainWindow::endProgram() { close(); }

Canvas& MainWindow::chartCanvas(Chart chart) {
  // Any chart other than Population and Sample is the distribution chart.
  PaintBox* box = chart == Chart::Population ? populationChart
                  : chart == Chart::Sample   ? sampleChart
                                             : distributionChart;
  return box->canvas();
}

void MainWindow::sizeChart(Chart chart, int width, int height) {
  PaintBox* box = chart == Chart::Population ? populationChart
                  : chart == Chart::Sample   ? sampleChart
                                             : distributionChart;
  box->setBoxSize(width, height);
}

void MainWindow::showSamplesDrawn(int samplesDrawn) {
  // Shown with the sample's chart at the next screen update.
  if (samplesDrawn > 0) samplesDrawnBox->setText(QString::number(samplesDrawn));
  else samplesDrawnBox->clear();
}

void MainWindow::sampleEnded(int) {
  // Held here, the counter, the statistics line and the data count the same samples.
  if (runPaused()) showStatistics();
  // A sample is a step of 2 ms on the run clock.
  pause(std::chrono::milliseconds(2));
}

void MainWindow::reportEnd() {
  // The flag is kept across the append: inserting the line marks the document modified, and
  // without the reset a run's end would make the next New, Open or close ask to save.
  const bool changed = notesChanged();
  appendLine(notes, QStringLiteral("Normal End of Job"));
  notes->document()->setModified(changed);
}

void MainWindow::appendLine(QPlainTextEdit* memo, const QString& line) {
  QTextCursor cursor(memo->document());
  cursor.movePosition(QTextCursor::End);
  const QString text = memo->toPlainText();
  // On "abc" the result is "abc\nline" without a final break, on "abc\n" it is "abc\nline\n", so
  // each appended line starts a line of its own.
  if (text.isEmpty() || text.endsWith(u'\n')) cursor.insertText(line + u'\n');
  else cursor.insertText(u'\n' + line);
  // Scrolled to the bottom so that the new line is in view.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void MainWindow::clearNotes() {
  // Cancel leaves the notes, their flag and the held file as they were.
  if (!notesMayGo()) return;
  notes->clear();
  notes->document()->setModified(false);
  // With notesFile_ empty, notesFile falls back to the fixed notes file.
  notesFile_.clear();
}

void MainWindow::openNotes() {
  if (!notesMayGo()) return;
  const QString chosen = chooseFile(this, QFileDialog::AcceptOpen);
  if (chosen.isEmpty()) return;
  bool clean = true;
  const QString text = readTextFile(chosen, kTextAreaLimit, &clean);
  // The text is shown and held as the file even when it had unreadable characters; unreadableFile_
  // then guards that file against a silent overwrite.
  notes->setPlainText(text);
  notes->document()->setModified(false);
  notesFile_ = chosen;
  if (clean) {
    // A clean reread of the marked file lifts the mark; one file is marked at a time, so an
    // unreadable open replaces the mark.
    if (!unreadableFile_.isEmpty() && sameFile(chosen, unreadableFile_)) unreadableFile_.clear();
    return;
  }
  unreadableFile_ = chosen;
  showWarning(unreadableWarning().arg(chosen), this);
}

// Save writes the fixed notes file even after Open, and that path then becomes the held file.
void MainWindow::saveNotes() { saveNotesTo(notesFilePath); }

void MainWindow::saveNotesAs() {
  const QString chosen = chooseFile(this, QFileDialog::AcceptSave);
  if (chosen.isEmpty()) return;
  saveNotesTo(chosen);
}

bool MainWindow::saveNotesTo(const QString& heldName) {
  // The question is asked only when the target is the marked file; No returns false without
  // writing.
  const bool overUnreadable = !unreadableFile_.isEmpty() && sameFile(heldName, unreadableFile_);
  if (overUnreadable && !askYesOrNo(overwriteUnreadableQuestion().arg(heldName), this)) return false;
  // If writeTextFile throws, the lines below are skipped: the notes stay marked changed and the
  // held file and mark are unchanged.
  writeTextFile(heldName, notes->toPlainText());
  notes->document()->setModified(false);
  notesFile_ = heldName;
  // The mark is lifted only once that file has been written.
  if (overUnreadable) unreadableFile_.clear();
  return true;
}

// After Open of a file, its name; at start and after New, the fixed notes file.
QString MainWindow::notesFile() const { return notesFile_.isEmpty() ? notesFilePath : notesFile_; }

bool MainWindow::notesChanged() const { return notes->document()->isModified(); }

bool MainWindow::notesMayGo() {
  if (!notesChanged()) return true;
  // A run under way holds still while the question is open.
  const RunHold hold;
  switch (askYesNoCancel(saveChangesQuestion().arg(notesFile()), this)) {
    // Yes lets the notes go only when a save succeeded.
    case QMessageBox::Yes: return saveNotesBeforeTheyGo();
    case QMessageBox::No: return true;
    // Cancel, or a box closed without an answer, keeps the notes.
    default: return false;
  }
}

bool MainWindow::saveNotesBeforeTheyGo() {
  try {
    // A refusal to overwrite the marked file returns false here, without the Save As loop; only an
    // Error leads on.
    return saveNotesTo(notesFile());
  } catch (const Error& e) {
    showErrorMessage(messageOf(e));
  }
  // The notes cannot be written where they belong (the fixed notes file on a
  // machine without its drive, a folder that has gone): a file of the user's
  // choosing keeps them, until the user cancels.
  for (;;) {
    const QString chosen = chooseFile(this, QFileDialog::AcceptSave);
    if (chosen.isEmpty()) return false;
    try {
      if (saveNotesTo(chosen)) return true;
    } catch (const Error& e) {
      showErrorMessage(messageOf(e));
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // During a run too: the run goes on when the notes stay (Cancel), and a
  // close that goes through ends the program.
  if (notesMayGo()) event->accept();
  else event->ignore();
}

// Exit closes like End, through the same question.
void MainWindow::exitProgram() { close(); }

void MainWindow::loadPicture() {
  const QString chosen = chooseFile(this, QFileDialog::AcceptOpen, pictureFilters());
  if (chosen.isEmpty()) return;
  // If loading throws, setPicture is never reached and the old picture stays.
  logo->setPicture(loadBitmapFile(chosen));
}

}  // namespace meansim
