// The three programs started as child processes, with no display to be had:
// --batch must work without one, and a bad command line must end before any
// window is needed.
#include <gtest/gtest.h>

#include <cmath>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// Outcome of one child run. If the child does not end in time, `start` returns it untouched, so
// `status` stays -1 and both outputs stay empty. `crashed` is set when the exit status is not a
// normal exit.
struct Result {
  int status = -1;
  QByteArray out, err;
  bool crashed = false;
};

// No display, and the platform that needs one: a program that tried to open
// a window would fail to start its application object.
QProcessEnvironment noDisplay() {
  // Starting from the test's own environment keeps PATH and the rest. With both display variables
  // removed and the xcb platform forced, the platform has no server to reach.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

// Runs one program under `noDisplay` and waits up to 60 seconds. On timeout it kills the child,
// records a test failure and returns the default Result. When `outputFile` is given, standard
// output goes to that file, so `out` comes back empty.
Result start(const QString& program, const QStringList& arguments,
             const QString& outputFile = QString()) {
  QProcess process;
  process.setProcessEnvironment(noDisplay());
  if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
  process.start(program, arguments);
  Result r;
  if (!process.waitForFinished(60000)) {
    // The second wait after `kill` reaps the child, so the QProcess is not destroyed while the
    // process is still running.
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << program.toStdString() << " did not end";
    return r;
  }
  // The exit code only means something for a normal exit; a crash is reported through `crashed`
  // instead.
  r.crashed = process.exitStatus() != QProcess::NormalExit;
  r.status = process.exitCode();
  r.out = process.readAllStandardOutput();
  r.err = process.readAllStandardError();
  return r;
}

// The three paths come from macros defined when the test is built.
const QString meansim = QStringLiteral(MEANSIM_PATH);
const QString battlesim = QStringLiteral(BATTLESIM_PATH);
const QString commutesim = QStringLiteral(COMMUTESIM_PATH);
// Only the failed-write test loops over this array; the other tests name the program in each case.
const QString programs[] = {meansim, battlesim, commutesim};

// Splits on single spaces and drops empty pieces, so "--seed -1" gives {"--seed", "-1"} and
// doubled spaces add nothing. There is no quoting, so no argument can contain a space.
QStringList args(const char* text) {
  return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

// Every bad command line: status 2, nothing on standard output, and a message
// that names the option.
TEST(CommandLine, BadOptionsEndWithStatusTwoAndNameTheOption) {
  // `program` binds to one of the namespace-scope QStrings, which outlive this array. `named` is a
  // substring that standard error must contain.
  const struct {
    const QString& program;
    const char* arguments;
    const char* named;
  } cases[] = {
      {meansim, "--seed", "--seed takes a whole number from 0 to 999999999999999"},
      {meansim, "--seed -1", "--seed takes a whole number from 0 to 999999999999999"},
      {battlesim, "--seed abc", "--seed takes"},
      {commutesim, "--seed 18446744073709551616", "--seed takes"},
      {meansim, "--seed 1000000000000000",
       "--seed takes a whole number from 0 to 999999999999999, not \"1000000000000000\""},
      {battlesim, "--batch --seed 1000000000000000", "--seed takes"},
      {commutesim, "--batch --seed 18446744073709551615", "--seed takes"},
      {commutesim, "--seed 1e3", "--seed takes"},
      {meansim, "--lang de", "--lang takes ja or en, not \"de\""},
      {battlesim, "--lang", "--lang takes ja or en"},
      {commutesim, "--lang EN", "--lang takes ja or en"},
      {meansim, "--batch --seed", "--seed takes"},
      {meansim, "--batch --runs 0", "--runs takes a whole number from 1 to 100000000"},
      {battlesim, "--batch --runs x", "--runs takes"},
      {commutesim, "--batch --jobs 0", "--jobs takes a whole number from 1 to 256"},
      {meansim, "--batch --unknown", "'unknown'"},
      {battlesim, "--runs 5", "--runs works only with --batch"},
      {commutesim, "--batch extra", "unexpected argument \"extra\""},
      {meansim, "--batch --sample-size 20", "--sample-size takes 1, 2, 5, 10, 30, 50 or 100"},
      {meansim, "--batch --repetitions 200", "--repetitions takes 100, 500, 1000 or 2000"},
      {meansim, "--batch --population 0.5,0.5", "--population takes five probabilities"},
      {meansim, "--batch --population 0.5,0.5,0.5,0,0", "--population takes"},
      {battlesim, "--batch --left 0", "--left takes a whole number from 1 to 100"},
      {battlesim, "--batch --right 101", "--right takes"},
      {battlesim, "--batch --p-left 1.01", "--p-left takes a number from 0 to 1"},
      {battlesim, "--batch --p-right nan", "--p-right takes"},
      {battlesim, "--batch --p-left 0 --p-right 0", "--p-left and --p-right are both 0"},
      {commutesim, "--batch --level 0.25", "--level takes 0.1, 0.2, 0.3 or 0.4"},
      {commutesim, "--batch --trace --summary", "--trace and --summary"},
      {commutesim, "--level 0.1", "--level works only with --batch"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the program and its arguments, since all cases share one test.
    SCOPED_TRACE(c.program.toStdString() + " " + c.arguments);
    // Each case is a fresh process, so one bad line cannot affect the next.
    const Result r = start(c.program, args(c.arguments));
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    // This is a substring match, so a short text such as "--seed takes" accepts the full message
    // with its range and the rejected value.
    EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
  }
}

// `--help` must show each program's own batch usage line and the options they all share.
// `--version` must start with the program name and a space.
TEST(CommandLine, HelpDescribesTheBatchModeAndVersionNamesTheProgram) {
  const struct {
    const QString& program;
    const char* name;
    const char* batchLine;
  } cases[] = {
      {meansim, "meansim", "meansim --batch [--sample-size 1|2|5|10|30|50|100]"},
      {battlesim, "battlesim", "battlesim --batch [--left 1..100] [--right 1..100]"},
      {commutesim, "commutesim", "commutesim --batch [--level 0.1|0.2|0.3|0.4]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result help = start(c.program, args("--help"));
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(c.batchLine)) << help.out.toStdString();
    // These options must appear in every program's help text.
    for (const char* option :
         {"--seed <S>", "--lang <LANG>", "--runs <N>", "--jobs <J>", "--summary", "--version"})
      EXPECT_TRUE(help.out.contains(option)) << option;
    const Result version = start(c.program, args("--version"));
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QByteArray(c.name) + ' ')) << version.out.toStdString();
  }
}

// The same seed gives the same bytes whatever --jobs is, with no display, and
// a batch seeded from the clock says its seed, which repeats it.
TEST(CommandLine, BatchRunsWithoutDisplayTheSameOnAnyNumberOfThreads) {
  // `lines` counts newline characters, header included. Seven meansim runs give 8, and 40
  // battlesim runs give 41. Five traced commutesim runs give 501, which is 100 lines per run plus
  // the header. A 9-run summary gives 12, which is the header plus 11 lines.
  const struct {
    const QString& program;
    const char* options;
    const char* header;
    int lines;
  } cases[] = {
      {meansim, "--batch --runs 7 --repetitions 100 --sample-size 10",
       "run,seed,sample_size,repetitions,mean_of_means,sd_of_means,c1,", 8},
      {battlesim, "--batch --runs 40 --left 30 --right 20",
       "run,seed,left,right,p_left,p_right,rounds,left_final,right_final,winner\n", 41},
      {commutesim, "--batch --runs 5 --trace", "run,seed,level,iteration,o1,", 501},
      {commutesim, "--batch --runs 9 --summary", "column,runs,mean,sd,se,theory\no1,9,", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.toStdString() + " " + c.options);
    QByteArray first;
    // The same seed with 1, 2 and 3 jobs must give identical bytes.
    for (const char* jobs : {"1", "2", "3"}) {
      const Result r = start(c.program, args(c.options) + QStringList{"--seed", "77", "--jobs", jobs});
      ASSERT_EQ(r.status, 0) << r.err.toStdString();
      EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
      EXPECT_TRUE(r.out.startsWith(c.header)) << r.out.left(200).toStdString();
      EXPECT_EQ(r.out.count('\n'), c.lines);
      // The first pass (one job) fixes the reference, and later passes are compared with it byte
      // for byte.
      if (first.isEmpty()) first = r.out;
      EXPECT_EQ(r.out, first) << "--jobs " << jobs;
    }
    // Without `--seed` the seed comes from the clock, and the program must print it on standard
    // error.
    const Result clock = start(c.program, args(c.options));
    ASSERT_EQ(clock.status, 0);
    // The backreference `\1` requires the same number in both places of the message.
    const auto seed = QRegularExpression(QStringLiteral("seed (\\d+) \\(give --seed \\1 to repeat"))
                          .match(QString::fromLocal8Bit(clock.err));
    ASSERT_TRUE(seed.hasMatch()) << clock.err.toStdString();
    // Replaying with the reported seed must reproduce the clock-seeded output exactly.
    EXPECT_EQ(start(c.program, args(c.options) + QStringList{"--seed", seed.captured(1)}).out,
              clock.out);
  }
}

// Every seed a batch shows replays its run: the seed of row k, given back as
// --seed, gives row k as its row 1 (and row k + 1 as its row 2). Seeds keep
// to 15 digits, so that a spreadsheet keeps them whole, the largest included.
TEST(CommandLine, EverySeedOfACsvReplaysItsRow) {
  const struct {
    const QString& program;
    const char* options;
  } cases[] = {
      {meansim, "--batch --runs 4 --repetitions 100 --sample-size 10"},
      {battlesim, "--batch --runs 4 --left 30 --right 20"},
      {commutesim, "--batch --runs 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    const Result clock = start(c.program, args(c.options));
    ASSERT_EQ(clock.status, 0) << clock.err.toStdString();
    // Four runs give the header plus four rows. Field 0 of a row is the run number and field 1 is
    // its seed.
    const QStringList rows = QString::fromLatin1(clock.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5);
    for (int k = 1; k <= 4; ++k) {
      const QStringList row = rows[k].split(u',');
      EXPECT_EQ(row[0], QString::number(k));
      // A seed of at most 15 characters stays below the 16 significant digits a spreadsheet keeps.
      EXPECT_LE(row[1].size(), 15) << row[1].toStdString();
      const Result again = start(c.program, args(c.options) + QStringList{"--seed", row[1]});
      ASSERT_EQ(again.status, 0) << again.err.toStdString();
      const QStringList replayed = QString::fromLatin1(again.out).split(u'\n', Qt::SkipEmptyParts);
      ASSERT_EQ(replayed.size(), 5);
      // `section(u',', 1)` drops the run number. Row 1 of the replay must then match row k from
      // its seed onward, even though the run numbers differ.
      EXPECT_EQ(replayed[1].section(u',', 1), rows[k].section(u',', 1)) << "row " << k;
      // The run after the replayed one must match row k + 1. The last row has no successor, so it
      // is skipped.
      if (k < 4) EXPECT_EQ(replayed[2].section(u',', 1), rows[k + 1].section(u',', 1));
    }
    // The largest allowed seed, fifteen nines, must be accepted and appear as the seed of run 1.
    const Result largest =
        start(c.program, args(c.options) + QStringList{"--seed", "999999999999999"});
    EXPECT_EQ(largest.status, 0);
    EXPECT_TRUE(largest.out.contains("\n1,999999999999999,"))
        << largest.out.left(200).toStdString();
  }
}

// --summary is for reading: every figure at most 6 significant digits, and
// the mean of a column that of the rows (full precision) rounded.
TEST(CommandLine, SummaryFiguresAreRoundedForReading) {
  // `field` is zero-based. In battlesim's header, run, seed, left, right, p_left, p_right and
  // rounds take places 0 to 6, so left_final is 7.
  const struct {
    const QString& program;
    const char* options;
    const char* column;
    int field;  // the column's place in a row
  } cases[] = {
      {meansim, "--batch --runs 30 --repetitions 100 --sample-size 10", "mean_of_means", 4},
      {battlesim, "--batch --runs 30 --left 30 --right 20", "left_final", 7},
      {commutesim, "--batch --runs 7", "mean_preferring_51_100", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    // Both runs use the same seed, so the summary describes exactly the rows read here.
    const QStringList seed{"--seed", "3"};
    const Result rows = start(c.program, args(c.options) + seed);
    const Result summary = start(c.program, args(c.options) + seed + QStringList{"--summary"});
    ASSERT_EQ(rows.status, 0);
    ASSERT_EQ(summary.status, 0);
    double sum = 0;
    int n = 0;
    // Drops the header line from either output.
    const auto linesOf = [](const QByteArray& out) {
      return QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts).mid(1);
    };
    for (const QString& line : linesOf(rows.out)) {
      sum += line.split(u',')[c.field].toDouble();
      ++n;
    }
    // The reference mean is taken over the printed row values, as the runs would see them in the
    // CSV.
    const double mean = sum / n;
    bool found = false;
    for (const QString& line : linesOf(summary.out)) {
      const QStringList f = line.split(u',');
      // A summary line has six fields: column, runs, mean, sd, se and theory.
      ASSERT_EQ(f.size(), 6) << line.toStdString();
      // Fields 2 to 5 (mean, sd, se, theory) are the figures whose precision is checked.
      for (int i = 2; i < 6; ++i) {
        QString digits = f[i];
        // Removes any exponent with everything after it, plus signs and decimal points. The
        // leading zeros stripped next leave the significant digits, so "-0.00123456" becomes
        // "123456", six digits.
        digits.remove(QRegularExpression(QStringLiteral("e.*$|[-.]")));
        while (digits.startsWith(u'0')) digits.remove(0, 1);
        EXPECT_LE(digits.size(), 6) << line.toStdString();
      }
      if (f[0] == QLatin1String(c.column)) {
        found = true;
        // A relative margin of 5e-6 covers rounding to six significant digits. The 1e-12 absolute
        // term keeps the check usable when the mean is zero.
        EXPECT_NEAR(f[2].toDouble(), mean, std::abs(mean) * 5e-6 + 1e-12) << line.toStdString();
      }
    }
    EXPECT_TRUE(found);
  }
}

// A full disk or a reader that went away: status 1 and a message, not a crash.
TEST(CommandLine, FailedWriteEndsWithStatusOne) {
  // Writing to /dev/full fails with "No space left on device", so every program must report that
  // and end with status 1.
  for (const QString& program : programs) {
    SCOPED_TRACE(program.toStdString());
    const Result r = start(program, args("--batch --runs 3 --seed 1"), QStringLiteral("/dev/full"));
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("cannot write the results: No space left on device"))
        << r.err.toStdString();
  }
  // The reader closes the pipe after the first bytes: the program learns it
  // from its next write and ends at once.
  QProcess shell;
  // The shell and the pipeline inherit the display-free environment.
  shell.setProcessEnvironment(noDisplay());
  // The word after the `-c` script becomes `$0`, which is the commutesim path. `head -c 100` exits
  // after 100 bytes, far less than 100000 traced runs produce. `PIPESTATUS[0]` holds commutesim's
  // exit status rather than head's.
  shell.start(QStringLiteral("bash"),
              {QStringLiteral("-c"),
               QStringLiteral("\"$0\" --batch --runs 100000 --trace --seed 1 --jobs 1 | head -c 100 "
                              ">/dev/null; echo \"status ${PIPESTATUS[0]}\""),
               commutesim});
  ASSERT_TRUE(shell.waitForFinished(60000));
  // The echo is the only text on standard output, because head's output went to /dev/null.
  EXPECT_EQ(shell.readAllStandardOutput(), QByteArray("status 1\n"));
  // commutesim shares the shell's standard error, so its message appears here.
  EXPECT_TRUE(shell.readAllStandardError().contains("cannot write the results: Broken pipe"));
}
