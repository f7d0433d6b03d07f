// The interface language of the three windows. Under Japanese (--lang ja, and
// the C locale) every text added beyond the programs' first texts is Japanese;
// the names the programs always showed in English stay English in both
// languages; the help pages name menu items exactly as the menus show them;
// and no two items of one menu share an access key.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <functional>
#include <memory>

#include "battlesim/desktop/main_window.h"
#include "battlesim/desktop/settings_dialog.h"
#include "battlesim/core/theory.h"
#include "commutesim/desktop/main_window.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/controls.h"
#include "toolkit/desktop/help.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/run_export.h"

using namespace toolkit;

namespace {

enum class Start { LangJa, LocaleC, LangEn };

const char* nameOf(Start s) {
  return s == Start::LangJa ? "--lang ja" : s == Start::LocaleC ? "LANG=C" : "--lang en";
}

// The interface language of a start, as `--lang` or the locale sets it, with
// the program's translations installed; afterwards the texts as written again.
class Interface {
 public:
  Interface(Start start, const QString& program) {
    if (start == Start::LocaleC) {
      qputenv("LC_ALL", "");
      qputenv("LC_MESSAGES", "");
      qputenv("LANG", "C");
      resetInterfaceLanguage();
    } else {
      setInterfaceLanguage(start == Start::LangEn ? Language::English : Language::Japanese);
    }
    installTranslations(*qApp, program);
  }
  ~Interface() {
    qputenv("LC_ALL", saved_[0]);
    qputenv("LC_MESSAGES", saved_[1]);
    qputenv("LANG", saved_[2]);
    setInterfaceLanguage(Language::Japanese);
    installTranslations(*qApp, qApp->applicationName());
  }

 private:
  const QByteArray saved_[3] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
};

// A program's window and the menus it offers: meansim's menu bar, the
// others' context menu.
struct Window {
  std::unique_ptr<QWidget> widget;
  QList<QMenu*> menus;
  RunExport* runExport = nullptr;
};

Window openWindow(const QString& program) {
  Window w;
  if (program == u"meansim") {
    auto* form = new meansim::MainWindow;
    w.widget.reset(form);
    w.runExport = form->runExport;
    for (QAction* a : form->menuBar()->actions())
      if (a->menu()) w.menus << a->menu();
  } else if (program == u"battlesim") {
    auto* form = new battlesim::MainWindow(nullptr, QStringLiteral(BUILT_SOUND_FILE));
    w.widget.reset(form);
    w.runExport = form->runExport;
    w.menus << form->windowMenu->menu();
  } else {
    auto* form = new commutesim::MainWindow;
    w.widget.reset(form);
    w.runExport = form->runExport;
    w.menus << form->windowMenu->menu();
  }
  return w;
}

const QStringList Programs = {"meansim", "battlesim", "commutesim"};

// meansim's File menu: the one menu the programs had from the start.
const QStringList FileMenuTexts = {"&File", "&New", "&Open...", "&Save", "Save &As...", "E&xit",
                                   "Load Image"};

const QRegularExpression JapaneseLetters(
    QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));

// Whether a text has words in it at all: "&100 %" reads the same in every language.
bool hasLetters(const QString& text) {
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  return text.contains(JapaneseLetters) || text.contains(latin);
}

// Each menu with its items, submenus included, in the order shown.
void forEachMenu(QMenu* menu, const std::function<void(QMenu*, QStringList)>& visit) {
  QStringList texts;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    texts << a->text();
    if (a->menu()) forEachMenu(a->menu(), visit);
  }
  visit(menu, texts);
}

// Every text of the window's menus: menu titles and items.
QStringList menuTexts(const Window& w) {
  QStringList texts;
  for (QMenu* top : w.menus) {
    if (!top->title().isEmpty()) texts << top->title();
    forEachMenu(top, [&](QMenu*, const QStringList& items) { texts << items; });
  }
  return texts;
}

// A menu text as a page names it: without its access key ("(&R)" or "&")
// and without a trailing "...".
QString shownName(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&[^&]\\)")));
  text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
  if (text.endsWith(u"...")) text.chop(3);
  return text.trimmed();
}

// The access key of a menu text ("&&" is a plain "&"), upper case; none gives "".
QString accessKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'&') {
      if (text[i + 1] == u'&') {
        ++i;
        continue;
      }
      return text.mid(i + 1, 1).toUpper();
    }
  return {};
}

class Languages : public ::testing::TestWithParam<Start> {
 protected:
  void TearDown() override { QSettings().clear(); }
};

// Under Japanese every menu and item beyond meansim's File menu reads in
// Japanese, and so do the statistics line, the settings form, the title of
// a paused run, the help window and the export dialogs' titles and filters.
class Japanese : public Languages {};

TEST_P(Japanese, EveryTextBeyondTheFirstOnesIsJapanese) {
  for (const QString& program : Programs) {
    SCOPED_TRACE(program.toStdString());
    const Interface language(GetParam(), program);
    const Window w = openWindow(program);
    const QStringList texts = menuTexts(w);
    EXPECT_GT(texts.size(), 15);
    for (const QString& text : texts)
      if (!(program == u"meansim" && FileMenuTexts.contains(text)) && hasLetters(text))
        EXPECT_TRUE(text.contains(JapaneseLetters)) << text.toStdString();
    const std::unique_ptr<QDialog> help(makeHelpDialog(w.widget.get(), program));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("このシミュレーションについて"));
    EXPECT_EQ(RunControls::pausedTitle(QStringLiteral("Form1")),
              QStringLiteral("Form1 (一時停止中)"));

    // The save dialogs' titles and filters.
    QStringList asked;
    w.runExport->chooseSaveFile = [&](const QString& caption, const QString& filter,
                                      const QString&) {
      asked << caption << filter;
      return QString();
    };
    w.runExport->savePictureAction->trigger();
    EXPECT_EQ(asked, (QStringList{"画像を保存", "PNG 画像 (*.png)"}));
  }
}

TEST_P(Japanese, MeansimMenuBarStatisticsLineAndBattlesimSettingsForm) {
  {
    const Interface language(GetParam(), QStringLiteral("meansim"));
    meansim::MainWindow form;
    QStringList titles;
    for (QAction* a : form.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "実行(&R)", "エクスポート(&E)", "表示(&V)", "母集団(&O)",
                                   "ヘルプ(&H)"}));
    form.statisticsAction->setChecked(true);
    const QString line = form.statisticsLine->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("母集団: 平均 37.50"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("標準誤差"))) << line.toStdString();
  }
  const Interface language(GetParam(), QStringLiteral("battlesim"));
  battlesim::RunParameters parameters;
  battlesim::SettingsDialog form(parameters);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("設定"));
  QStringList captions;
  for (QLabel* label : form.findChildren<QLabel*>())
    if (label->buddy()) captions << label->text();
  captions << form.findChild<QCheckBox*>()->text();
  ASSERT_EQ(captions.size(), 5);
  for (const QString& caption : captions)
    EXPECT_TRUE(caption.contains(JapaneseLetters)) << caption.toStdString();
  form.leftStrength->setText(QStringLiteral("0"));
  EXPECT_FALSE(form.checkedParameters());
  EXPECT_EQ(form.leftStrengthError->text(), QStringLiteral("1 から 100 までの値にしてください"));
}

// The forecast written on battlesim's chart follows the language too.
TEST_P(Japanese, TheForecastOnTheChartIsInTheInterfaceLanguage) {
  battlesim::Forecast forecast;
  forecast.battles = 1000;
  forecast.roundLimit = 200;
  auto drawn = [&](Start start) {
    const Interface language(start, QStringLiteral("battlesim"));
    Canvas canvas(900, 420);
    battlesim::drawForecastText(canvas, forecast);
    return imageOf(canvas).copy(600, 325, 250, 75);
  };
  EXPECT_NE(drawn(GetParam()), drawn(Start::LangEn));
  EXPECT_EQ(drawn(GetParam()), drawn(Start::LangJa));
}

INSTANTIATE_TEST_SUITE_P(JaAndC, Japanese, ::testing::Values(Start::LangJa, Start::LocaleC),
                         [](const auto& info) {
                           return info.param == Start::LangJa ? "LangJa" : "LocaleC";
                         });

// Texts the programs always showed in English stay English in both languages.
class Everywhere : public Languages {};

TEST_P(Everywhere, TheFirstEnglishTextsStayEnglish) {
  const bool english = GetParam() == Start::LangEn;
  {
    const Interface language(GetParam(), QStringLiteral("meansim"));
    meansim::MainWindow form;
    QStringList file{form.fileMenu->title()};
    for (QAction* a : form.fileMenu->actions()) file << a->text();
    EXPECT_EQ(file, FileMenuTexts);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form.startButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(form.endButton->text(), QStringLiteral("End"));
    EXPECT_EQ(form.heading->text(), QStringLiteral("Simulation of Central Limit Theorem"));
    EXPECT_EQ(form.populationLabel->text(), QStringLiteral("Population"));
    EXPECT_EQ(form.distributionLabel->text(), QStringLiteral("Distribution of Sample Mean"));
    EXPECT_EQ(form.sampleSizeGroup->caption(), QStringLiteral("SampleSize"));
  }
  {
    const Interface language(GetParam(), QStringLiteral("battlesim"));
    battlesim::MainWindow form(nullptr, QStringLiteral(BUILT_SOUND_FILE));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Main Screen"));
    EXPECT_EQ(form.startButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(form.changeButton->text(), QStringLiteral("Change"));
    EXPECT_EQ(form.endButton->text(),
              english ? QStringLiteral("End(&C)") : QStringLiteral("End(&C&ｼ)"));
  }
  const Interface language(GetParam(), QStringLiteral("commutesim"));
  commutesim::MainWindow form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Generalized Exchange"));
  EXPECT_EQ(form.heading->text(), QStringLiteral("Commuters Adaptation"));
  EXPECT_EQ(form.iterationLabel->text(), QStringLiteral("Iteration"));
  EXPECT_EQ(form.roundLabel->text(), QStringLiteral("Round"));
  EXPECT_EQ(form.criticalLevelGroup->caption(), QStringLiteral("X critical"));
  EXPECT_EQ(form.startButton->text(), QStringLiteral("Start"));
}

// In English every menu text is English.
TEST_P(Everywhere, MenusAreEnglishOnlyInEnglish) {
  for (const QString& program : Programs) {
    SCOPED_TRACE(program.toStdString());
    const Interface language(GetParam(), program);
    const Window w = openWindow(program);
    for (const QString& text : menuTexts(w))
      if (hasLetters(text))
        EXPECT_EQ(text.contains(JapaneseLetters),
                  GetParam() != Start::LangEn &&
                      !(program == u"meansim" && FileMenuTexts.contains(text)))
            << text.toStdString();
  }
}

// No two items of one menu (or two titles of the menu bar) share an access
// key, and every item has one except the File menu's "Load Image", which
// never had one, and meansim's sample sizes, plain numbers that no key could
// tell apart (1, 10 and 100 have only two digits between them).
TEST_P(Everywhere, EachItemOfAMenuHasAKeyOfItsOwn) {
  for (const QString& program : Programs) {
    SCOPED_TRACE(program.toStdString());
    const Interface language(GetParam(), program);
    const Window w = openWindow(program);
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    auto check = [](const QString& menu, const QStringList& texts, bool numbers = false) {
      QMap<QString, QString> taken;
      for (const QString& text : texts) {
        const QString key = accessKey(text);
        if (text == u"Load Image") continue;
        if (numbers && number.match(text).hasMatch()) continue;
        EXPECT_FALSE(key.isEmpty()) << menu.toStdString() << ": " << text.toStdString();
        if (key.isEmpty()) continue;
        EXPECT_FALSE(taken.contains(key)) << menu.toStdString() << ": " << text.toStdString()
                                          << " and " << taken.value(key).toStdString();
        taken.insert(key, text);
      }
    };
    if (program == u"meansim") {
      QStringList titles;
      for (QMenu* m : w.menus) titles << m->title();
      check(QStringLiteral("menu bar"), titles);
    }
    for (QMenu* top : w.menus)
      forEachMenu(top, [&](QMenu* menu, const QStringList& items) {
        check(menu->title().isEmpty() ? QStringLiteral("context menu") : menu->title(), items,
              menu->objectName() == u"sampleSizeMenu");
      });
  }
}

INSTANTIATE_TEST_SUITE_P(AllStarts, Everywhere,
                         ::testing::Values(Start::LangJa, Start::LocaleC, Start::LangEn),
                         [](const auto& info) {
                           return info.param == Start::LangJa   ? "LangJa"
                                  : info.param == Start::LocaleC ? "LocaleC"
                                                                 : "LangEn";
                         });

// Each help page names menus and items (marked class="menu") exactly as the
// menus of its language show them; a Japanese page puts 「」 round item names
// only.
TEST(HelpPages, NameOnlyItemsThatTheirLanguagesMenusShow) {
  const QRegularExpression marked(QStringLiteral("class=\"menu\">([^<]+)<"));
  const QRegularExpression quoted(QStringLiteral("「([^」]*)」"));
  const QRegularExpression markedOnly(QStringLiteral("^<span class=\"menu\">[^<]+</span>$"));
  for (const Start start : {Start::LangJa, Start::LangEn})
    for (const QString& program : Programs) {
      SCOPED_TRACE(program.toStdString() + " " + nameOf(start));
      const Interface language(start, program);
      const Window w = openWindow(program);
      QStringList shown;
      for (const QString& text : menuTexts(w)) shown << shownName(text);
      QFile file(helpPagePath(program, languageCode()));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
      const QString page = QString::fromUtf8(file.readAll());
      int named = 0;
      for (const auto& m : marked.globalMatch(page)) {
        ++named;
        EXPECT_TRUE(shown.contains(m.captured(1)))
            << m.captured(1).toStdString() << " is not among: " << shown.join(u" | ").toStdString();
      }
      EXPECT_GE(named, 4);
      if (start == Start::LangJa)
        for (const auto& m : quoted.globalMatch(page))
          EXPECT_TRUE(markedOnly.match(m.captured(1)).hasMatch()) << m.captured(0).toStdString();
    }
}

}  // namespace
