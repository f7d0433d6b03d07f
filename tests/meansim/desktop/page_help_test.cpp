// meansim's page has its own help (meansim/web/help/page.<code>.html), held
// here to the page it describes so that the two cannot drift apart: every
// figure it quotes is listed and checked (the lesson's as the window's help's
// are); every menu item it names is one of the page's menus
// (meansim/web/meansim.html) as it reads in that language; every key it
// names is the shortcut of the item it names, a key the page shell takes, or
// one the page leaves to the browser; and its table of a link's parameters
// is the core's link reader, name for name and value for value.
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

#include "meansim/core/session.h"
#include "tests/common/help_pages.h"
#include "tests/meansim/desktop/lesson_passages.h"
#include "toolkit/core/canvas.h"

using namespace meansim;

namespace {

const QStringList Languages = {QStringLiteral("en"), QStringLiteral("ja")};

QString sourceFile(const QString& path) {
  return help_pages::fileText(QStringLiteral(SOURCE_ROOT "/") + path);
}
QString helpPath(const QString& languageCode) {
  return QStringLiteral(SOURCE_ROOT "/meansim/web/help/page.%1.html").arg(languageCode);
}
QString helpHtml(const QString& languageCode) { return help_pages::fileText(helpPath(languageCode)); }

QStringList capturedAll(const QRegularExpression& pattern, const QString& text, int group = 1) {
  QStringList found;
  for (auto it = pattern.globalMatch(text); it.hasNext();) found << it.next().captured(group);
  return found;
}

// A menu text as the menu shows it: no access key ("&Run", "実行(&R)").
QString shownText(QString text) {
  static const QRegularExpression japaneseKey(QStringLiteral(R"(\(&.\))"));
  static const QRegularExpression key(QStringLiteral("&(.)"));
  return text.remove(japaneseKey).replace(key, QStringLiteral("\\1"));
}

// The Japanese texts the page takes from the translation files: "context\4source" to translation.
QHash<QString, QString> japaneseTexts() {
  QHash<QString, QString> texts;
  for (const QString ts : {QStringLiteral("toolkit/i18n/toolkit_ja.ts"), QStringLiteral("meansim/i18n/meansim_ja.ts")}) {
    QXmlStreamReader xml(sourceFile(ts));
    QString context, source;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"name") context = xml.readElementText();
      else if (xml.name() == u"source") source = xml.readElementText();
      else if (xml.name() == u"translation") texts.insert(context + QChar(4) + source, xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << ts.toStdString() << ": " << xml.errorString().toStdString();
  }
  return texts;
}

// An item of the page's menus (a menu's title, item or label).
struct MenuItem {
  QString action;  // data-action, or "speed" for the speeds
  QString text;    // as written, its access key marked by '&'
  QString en, ja;  // as the menu shows it
  QString keys;    // the shortcut it shows
  bool title = false, translated = false;
};

// The page's menus: meansim.html's, and those the shell adds to every page
// (View > Size), with the shortcuts of the shell's and the page's tables.
std::vector<MenuItem> pageMenus() {
  const QString shell = sourceFile(QStringLiteral("toolkit/web/shell.js"));
  const QString page = sourceFile(QStringLiteral("meansim/web/meansim-page.js"));
  const QString html = sourceFile(QStringLiteral("meansim/web/meansim.html")) + shell;
  const QHash<QString, QString> ja = japaneseTexts();
  static const QRegularExpression tag(QStringLiteral(R"(<(?:button|div)\b([^>]*)>)"));
  static const QRegularExpression attribute(QStringLiteral(R"(([\w-]+)="([^"]*)\")"));
  std::vector<MenuItem> items;
  const auto add = [&](const QString& action, const QString& text, const QString& context, const QString& keys,
                       bool title) {
    QString japanese = text;  // a text with no translation stays as written
    if (context == u"page") {
      // The shell's own texts: "source": "translation" in its table.
      const auto m = QRegularExpression(QRegularExpression::escape(QStringLiteral("\"%1\"").arg(text)) +
                                        QStringLiteral(R"(\s*:\s*"([^"]*)\")")).match(shell);
      if (m.hasMatch()) japanese = m.captured(1);
    } else if (!context.isEmpty()) {
      japanese = ja.value(context + QChar(4) + text, text);
    }
    items.push_back({action, text, shownText(text), shownText(japanese), keys, title, !context.isEmpty()});
  };
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    QHash<QString, QString> a;
    for (auto at = attribute.globalMatch(it.next().captured(1)); at.hasNext();) {
      const auto m = at.next();
      a.insert(m.captured(1), QString(m.captured(2)).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    }
    if (!a.contains(QStringLiteral("data-text"))) continue;
    add(a.contains(QStringLiteral("data-speed")) ? QStringLiteral("speed") : a.value(QStringLiteral("data-action")),
        a.value(QStringLiteral("data-text")), a.value(QStringLiteral("data-tr")), a.value(QStringLiteral("data-keys")),
        a.value(QStringLiteral("class")).contains(QStringLiteral("menu-title")));
  }
  // View > Size, which the shell builds from its table: the title, then [size, context, text] each.
  static const QRegularExpression sizeMenu(QStringLiteral(R"(const SizeMenu = \{(.*?)\};)"),
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression sizeTitle(QStringLiteral(R"re(title: \["([^"]*)", "([^"]*)"\])re"));
  static const QRegularExpression sizeItem(QStringLiteral(R"re(\["[^"]*", "([^"]*)", "([^"]*)"\])re"));
  const QString sizes = sizeMenu.match(shell).captured(1);
  const auto title = sizeTitle.match(sizes);
  EXPECT_TRUE(title.hasMatch()) << "the shell's View > Size was not read";
  add({}, title.captured(2), title.captured(1), {}, true);
  for (auto it = sizeItem.globalMatch(sizes); it.hasNext();) {
    const auto m = it.next();
    add({}, m.captured(2), m.captured(1), {}, false);
  }
  static const QRegularExpression table(QStringLiteral(R"((?:Shortcuts = |shortcuts: )\{([^}]*)\})"));
  static const QRegularExpression entry(QStringLiteral(R"re("([^"]+)"\s*:\s*"([^"]+)")re"));
  for (const QString& source : {shell, page})
    for (const QString& keys : capturedAll(table, source))
      for (auto it = entry.globalMatch(keys); it.hasNext();) {
        const auto m = it.next();
        for (MenuItem& item : items)
          if (item.action == m.captured(2)) item.keys = m.captured(1);
      }
  return items;
}

// A menu text with "%1" as the pattern of the texts it shows, a number in its place.
QRegularExpression shownWithNumber(const QString& text) {
  QStringList pieces = text.split(QStringLiteral("%1"));
  for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
  return QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral("[0-9]+")) + QStringLiteral("$"));
}

QString nameIn(const MenuItem& item, const QString& languageCode) {
  return languageCode == u"ja" ? item.ja : item.en;
}

// The menu items a help page names (class "menu").
QStringList menuNames(const QString& html) {
  static const QRegularExpression name(QStringLiteral(R"(class="menu">([^<]*)<)"));
  return capturedAll(name, html);
}

// The keys a help page names (<kbd>).
QStringList keysNamed(const QString& html) {
  static const QRegularExpression key(QStringLiteral("<kbd>([^<]*)</kbd>"));
  return capturedAll(key, html);
}

// The rows of a help page's table of a class ("keys", "link"), as HTML.
QStringList tableRows(const QString& html, const QString& tableClass) {
  const auto table = QRegularExpression(QStringLiteral(R"(<table[^>]*class="%1">(.*?)</table>)").arg(tableClass),
                                        QRegularExpression::DotMatchesEverythingOption).match(html);
  EXPECT_TRUE(table.hasMatch()) << "no table of class " << tableClass.toStdString();
  static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
  return capturedAll(row, table.captured(1));
}

// A row of the link's table: the parameter, and its values cell (as HTML).
struct LinkRow {
  QString name, values;
};
std::vector<LinkRow> linkRows(const QString& html) {
  static const QRegularExpression cells(QStringLiteral(R"(<td><code>([^<]*)</code></td><td>(.*?)</td>)"));
  std::vector<LinkRow> rows;
  for (const QString& row : tableRows(html, QStringLiteral("link"))) {
    const auto m = cells.match(row);
    if (m.hasMatch()) rows.push_back({m.captured(1), m.captured(2)});
  }
  return rows;
}
QStringList codesIn(const QString& html) {
  static const QRegularExpression code(QStringLiteral("<code>([^<]*)</code>"));
  return capturedAll(code, html);
}

// The session's side of the platform: the charts' canvases, nothing else.
struct ChartsView : SessionView {
  toolkit::Canvas charts[3];
  toolkit::Canvas& chartCanvas(Chart chart) override { return charts[static_cast<int>(chart)]; }
  void sizeChart(Chart chart, int width, int height) override {
    toolkit::Canvas& c = chartCanvas(chart);
    if (c.width() != width || c.height() != height) c.setSize(width, height);
  }
};

}  // namespace

TEST(PageHelp, EveryMenuItemItNamesIsOneOfThePagesMenusInItsLanguage) {
  const std::vector<MenuItem> menus = pageMenus();
  ASSERT_GT(menus.size(), 30u) << "the page's menus were not read";
  for (const QString& code : Languages) {
    SCOPED_TRACE(code.toStdString());
    const QStringList named = menuNames(helpHtml(code));
    EXPECT_GT(named.size(), 40);
    for (const QString& name : named) {
      bool found = false;
      // An item's "%1" is the number it shows ("Add %1 more samples": "Add 500 more samples").
      for (const MenuItem& item : menus)
        found = found || nameIn(item, code) == name ||
                (nameIn(item, code).contains(QStringLiteral("%1")) && shownWithNumber(nameIn(item, code)).match(name).hasMatch());
      EXPECT_TRUE(found) << "the page has no menu item " << name.toStdString();
    }
  }
}

// A key the help names is a menu item's shortcut (shown in the menu, and in
// a shortcut table unless it is run control's, which the shell takes
// itself), a key the shell takes outside the menus, Alt with a menu's
// letter, or one the help leaves to the browser, which the page must not take.
TEST(PageHelp, EveryKeyItNamesIsTheShortcutOfTheItemItNamesOrOneThePageLeavesAlone) {
  const std::vector<MenuItem> menus = pageMenus();
  const QString shell = sourceFile(QStringLiteral("toolkit/web/shell.js"));
  const QString page = sourceFile(QStringLiteral("meansim/web/meansim-page.js"));
  auto itemWithKeys = [&](const QString& keys) -> const MenuItem* {
    for (const MenuItem& item : menus)
      if (item.keys == keys) return &item;
    return nullptr;
  };
  // A menu's shortcut table maps the key to the item's action ({"Ctrl+K": "scales"}).
  auto inShortcutTable = [&](const QString& keys, const QString& action) {
    const QRegularExpression entry(QRegularExpression::escape(QStringLiteral("\"%1\"").arg(keys)) +
                                   QStringLiteral(R"(\s*:\s*")") + QRegularExpression::escape(action) + '"');
    return entry.match(shell).hasMatch() || entry.match(page).hasMatch();
  };
  const QStringList runControl = {QStringLiteral("pause"), QStringLiteral("step"), QStringLiteral("stop"),
                                  QStringLiteral("faster"), QStringLiteral("slower"), QStringLiteral("speed")};
  static const QRegularExpression altLetter(QStringLiteral("^Alt\\+([A-Z])$"));

  for (const QString& code : Languages) {
    SCOPED_TRACE(code.toStdString());
    const QString html = helpHtml(code);
    const QStringList keys = keysNamed(html);
    EXPECT_GT(keys.size(), 20);
    for (const QString& key : keys) {
      SCOPED_TRACE(key.toStdString());
      if (key == u"F11" || key == u"Ctrl+R") {
        // The browser's (full screen, reload): the page must leave them to it.
        EXPECT_EQ(itemWithKeys(key), nullptr) << "a menu item shows it as its shortcut";
        EXPECT_FALSE(shell.contains(QStringLiteral("\"%1\"").arg(key)) || page.contains(QStringLiteral("\"%1\"").arg(key)))
            << "the page takes a key the help leaves to the browser";
      } else if (const MenuItem* item = itemWithKeys(key)) {
        // Run control's keys are the shell's own (its tests press them); the others are in a table.
        if (!runControl.contains(item->action))
          EXPECT_TRUE(inShortcutTable(key, item->action)) << "the menu shows " << key.toStdString() << " for "
                                                          << item->action.toStdString() << ", but no shortcut table takes it";
      } else if (key == u"Pause" || key == u"F10") {
        EXPECT_TRUE(shell.contains(QStringLiteral("e.key === \"%1\"").arg(key))) << "the shell no longer takes it";
      } else if (key == u"Alt") {
        EXPECT_TRUE(shell.contains(QStringLiteral("e.altKey")));
      } else if (const auto m = altLetter.match(key); m.hasMatch()) {
        // A menu whose title reads the same in both languages, with this access key.
        bool opens = false;
        for (const MenuItem& item : menus)
          opens = opens || (item.title && !item.translated &&
                            item.text.contains('&' + m.captured(1), Qt::CaseInsensitive));
        EXPECT_TRUE(opens) << "no menu opens with it";
      } else {
        ADD_FAILURE() << "the page has no such key";
      }
    }

    // In the table of keys, a menu item's key is that of an item the row names.
    for (const QString& row : tableRows(html, QStringLiteral("keys"))) {
      const QStringList named = menuNames(row);
      if (named.isEmpty()) continue;
      for (const QString& key : keysNamed(row))
        if (const MenuItem* item = itemWithKeys(key))
          EXPECT_TRUE(named.contains(nameIn(*item, code)))
              << key.toStdString() << " is the key of " << nameIn(*item, code).toStdString()
              << ", not of " << named.join(QStringLiteral(" / ")).toStdString();
    }
  }
}

TEST(PageHelp, TheLinksParametersAreTheLinkReadersNameForNameAndValueForValue) {
  // What a link to a run gives, with every option on.
  ChartsView view;
  Session session(view);
  session.frameCharts();
  session.setSeeds(toolkit::RunSeeds(5));
  session.setStatistics(true);
  session.setScales(true);
  session.dragBar(0, 0.3);
  QSet<QString> written;
  for (const QString& parameter :
       QString::fromStdString(session.linkToLastRun("ja", toolkit::Speed::Half)).split('&'))
    written.insert(parameter.section('=', 0, 0));
  EXPECT_EQ(written.size(), 9);

  for (const QString& code : Languages) {
    SCOPED_TRACE(code.toStdString());
    const std::vector<LinkRow> rows = linkRows(helpHtml(code));
    QSet<QString> named;
    for (const LinkRow& row : rows) {
      SCOPED_TRACE(row.name.toStdString());
      named.insert(row.name);
      // What the reader says the parameter takes, when given what it does not.
      const Link refused = Session::readLink((row.name + QStringLiteral("=~")).toStdString());
      ASSERT_EQ(refused.refusals.size(), 1u);
      EXPECT_FALSE(refused.refusals[0].unknown) << "the link reader knows no such parameter";
      // The values it takes, before the rule some parameters add ("P1,...,P5: five probabilities...").
      const QString allowed = QString::fromStdString(refused.refusals[0].allowed).section(QStringLiteral(": "), 0, 0);
      const QStringList values = codesIn(row.values);
      const bool range = values.size() == 2 && !help_pages::plainText(row.values).contains(QRegularExpression(QStringLiteral("[,、]")));
      EXPECT_EQ(values.join(range ? QStringLiteral("..") : QStringLiteral("|")).toStdString(), allowed.toStdString());
      // Each value named, or each end of the range, is taken.
      if (values.size() > 1)
        for (const QString& value : values)
          EXPECT_TRUE(Session::readLink((row.name + '=' + value).toStdString()).refusals.empty()) << value.toStdString();
    }
    for (const QString& name : written) EXPECT_TRUE(named.contains(name)) << "the help has no row for " << name.toStdString();
  }
}

// The example link of each page, and what the page says it gives.
TEST(PageHelp, TheExampleLinkGivesWhatThePageSays) {
  for (const QString& code : Languages) {
    SCOPED_TRACE(code.toStdString());
    const auto example = QRegularExpression(QStringLiteral(R"(meansim\.html\?(\S+))"))
                             .match(help_pages::plainText(helpHtml(code)));
    ASSERT_TRUE(example.hasMatch());
    const Link link = Session::readLink(example.captured(1).toStdString());
    EXPECT_TRUE(link.refusals.empty());
    EXPECT_EQ(link.common.lang, code.toStdString());
    EXPECT_EQ(link.sampleSize, 100);
    EXPECT_EQ(link.repetitions, 1000);
    EXPECT_EQ(link.population, (Population{0.5, 0, 0, 0, 0.5}));  // half at each end
    EXPECT_EQ(link.common.seed, 42u);
    EXPECT_EQ(link.common.start, true);
  }
}

TEST(PageHelp, EveryFigureOfBothLanguagesIsListedHere) {
  help_pages::expectRunSeedsOfAMasterSeed();
  for (const QString& code : Languages) {
    const QString html = helpHtml(code);
    // The lesson's figures, every key and menu item named and the values of
    // the link's table: checked by the tests above.
    QStringList passages = meansim_help::lessonPassages(code) + keysNamed(html) + menuNames(html);
    for (const LinkRow& row : linkRows(html)) passages << help_pages::plainText(row.values);
    const QString example = QStringLiteral("meansim.html?lang=%1&n=100&R=1000&population=0.5,0,0,0,0.5&seed=42&start=1").arg(code);
    // The notes' download name: tests/meansim/web/page.test.mjs saves each
    // file the help names and checks the name it is downloaded under.
    passages << QStringLiteral("St971Memo.txt") << example;
    // The links of a picture with samples added: as many added runs as the session keeps.
    EXPECT_EQ(MaxAddedRuns, 50);
    passages << (code == u"ja" ? QStringLiteral("（50 個まで）") : QStringLiteral("up to 50 of them"));
    if (code == u"ja")
      passages << QStringLiteral("を表示する (1)、しない (0)") << QStringLiteral("始める (1)")
               << QStringLiteral("2 回目からはこれから導いたシード")
               << QStringLiteral("n = 100、標本 1000 個、両端の値だけが半分ずつの母集団、シード 42");
    else
      passages << QStringLiteral("shown (1) or not (0)") << QStringLiteral("starts at once (1)")
               << QStringLiteral("n = 100, 1000 samples, half of the population at each end, and the seed 42");
    help_pages::expectEveryFigureListedInFile(helpPath(code), code, passages);
  }
}
