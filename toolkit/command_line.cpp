/*
 * Reads the command line with QCommandLineParser and turns each failure into a usage message on
 * standard error with exit code 2. The constructor registers the public options, declares Qt's own
 * options hidden, and records which value options carry an accepted-values text and which work
 * only with --batch. read() then parses, answers --help and --version with 0, checks each value
 * with the helpers and fills options_. The helpers share one rule: plain digits or decimals only,
 * the whole text consumed, and the range checked.
 */
#include "command_line.h"

#include "language.h"
#include "random.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <thread>

#ifndef PROGRAM_VERSION
#define PROGRAM_VERSION "unknown"
#endif

namespace toolkit {

// These texts describe what each option accepts; they appear in the messages for bad or missing
// values, and seedAccepts and langAccepts also appear in the help.
const QString CommandLine::langAccepts = QStringLiteral("ja or en");
const QString CommandLine::seedAccepts = QStringLiteral("a whole number from 0 to 999999999999999");
const QString CommandLine::runsAccepts = QStringLiteral("a whole number from 1 to 100000000");
const QString CommandLine::jobsAccepts = QStringLiteral("a whole number from 1 to 256");

namespace {

// Text is converted to the local 8-bit encoding and flushed at once, so the message is out before
// the program exits.
void writeError(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

void writeOut(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

}  // namespace

// For example, option seed with text -1 gives: --seed takes a whole number from 0 to
// 999999999999999, not "-1".
QString notAccepted(const QString& option, const QString& text, const QString& accepts) {
  return QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, accepts, text);
}

std::optional<std::uint64_t> parseSeed(const QString& text) {
  const std::string s = text.toStdString();
  std::uint64_t value = 0;
  // Digits only: no sign, no blank, no base prefix.
  const bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  // from_chars reports result_out_of_range for values past 2^64 - 1, and the MaxSeed check bounds
  // what remains.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (!digits || error != std::errc() || end != s.data() + s.size() || value > MaxSeed)
    return std::nullopt;
  return value;
}

// A rejected text becomes a UsageError, which read() turns into a message and exit code 2.
std::uint64_t readSeed(const QString& option, const QString& text) {
  const auto seed = parseSeed(text);
  if (!seed) throw UsageError(notAccepted(option, text, CommandLine::seedAccepts));
  return *seed;
}

long long readWhole(const QString& option, const QString& text, long long low, long long high,
                    const QString& accepts) {
  const std::string s = text.toStdString();
  long long value = 0;
  // The digit check already refuses a minus sign. So --runs 0 passes it, parses to 0 and fails
  // only on value < low.
  const bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (!digits || error != std::errc() || end != s.data() + s.size() || value < low ||
      value > high)
    throw UsageError(notAccepted(option, text, accepts));
  return value;
}

double readReal(const QString& option, const QString& text, double low, double high,
                const QString& accepts) {
  const std::string s = text.toStdString();
  double value = 0;
  // Plain decimal numbers only: from_chars would also take "inf" and "nan".
  const bool plain = !s.empty() && s.find_first_not_of("0123456789.eE+-") == std::string::npos;
  const auto [end, error] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // A text such as 1.5.2 passes the character check, but from_chars stops after 1.5, so the end
  // check rejects it.
  if (!plain || error != std::errc() || end != s.data() + s.size() || !std::isfinite(value) ||
      value < low || value > high)
    throw UsageError(notAccepted(option, text, accepts));
  return value;
}

double readChoice(const QString& option, const QString& text, const std::vector<double>& choices,
                  const QString& accepts) {
  // Any finite plain number is read first, and then it must equal one of the choices exactly. With
  // choices 0.5 and 2, the text 2.0 returns 2 and 1.9999 is rejected.
  const double value = readReal(option, text, -HUGE_VAL, HUGE_VAL, accepts);
  for (double choice : choices)
    if (value == choice) return choice;
  throw UsageError(notAccepted(option, text, accepts));
}

CommandLine::CommandLine(const QString& program, const QString& description)
    : program_(program) {
  parser_.setApplicationDescription(description);
  // With this mode, -seed is read like --seed, which is why the missing-value check also looks for
  // the single-dash form.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.addHelpOption();
  parser_.addVersionOption();
  addOption(QStringLiteral("seed"), QStringLiteral("S"),
            QStringLiteral("Run 1 uses the seed S itself, run k (2, 3, ...) a seed derived "
                           "from S and k, the same in the window and in --batch; so any seed "
                           "shown (Copy run seed, the seed column of a CSV) given as S "
                           "replays its run. S is ") +
                seedAccepts + QStringLiteral(". Without it, seeds come from the clock."),
            seedAccepts);
  addOption(QStringLiteral("lang"), QStringLiteral("LANG"),
            QStringLiteral("The language of the window's texts and messages: ja (Japanese) or "
                           "en (English). Without it, the desktop's language decides: Japanese "
                           "under a Japanese or the C locale, English under any other."),
            langAccepts);
  // The options that every Qt program takes (-style, -platform, ...) are left
  // to the application object, which reads them when the window opens.
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style",
                           "stylesheet", "display", "geometry", "qwindowgeometry", "qwindowicon",
                           "qwindowtitle", "session"}) {
    // These options are declared so that the parser does not reject them. They take a value, and
    // HiddenFromHelp keeps them out of the help text.
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser_.addOption(option);
  }
  // These Qt options are flags without a value.
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser_.addOption(option);
  }
  parser_.addOption({QStringLiteral("batch"),
                     QStringLiteral("Run without a window: many runs on every core, as CSV on "
                                    "standard output.")});
  addBatchOption(QStringLiteral("runs"), QStringLiteral("N"),
                 QStringLiteral("Batch: number of runs (default 1)."), runsAccepts);
  addBatchOption(QStringLiteral("jobs"), QStringLiteral("J"),
                 QStringLiteral("Batch: threads to spread the runs over (default: all cores). "
                                "The output does not depend on it."),
                 jobsAccepts);
  addBatchFlag(QStringLiteral("summary"),
               QStringLiteral("Batch: print the mean, standard deviation and standard error of "
                              "each measured column over the runs, rounded to 6 significant "
                              "digits, instead of the runs."));
}

// valueOptions_ keeps the accepted-values text so that read() can complete the parser's message
// for a missing value.
void CommandLine::addOption(const QString& name, const QString& valueName,
                            const QString& description, const QString& accepts) {
  parser_.addOption({name, description, valueName});
  valueOptions_.push_back({name, accepts});
}

void CommandLine::addBatchOption(const QString& name, const QString& valueName,
                                 const QString& description, const QString& accepts) {
  parser_.addOption({name, description, valueName});
  valueOptions_.push_back({name, accepts});
  batchOnly_ << name;
}

// A flag takes no value, so it is recorded only in batchOnly_.
void CommandLine::addBatchFlag(const QString& name, const QString& description) {
  parser_.addOption({name, description});
  batchOnly_ << name;
}

QString CommandLine::helpText() const {
  QString text = parser_.helpText();
  // The parser writes the placeholder <executable_name> where it has no program name; it is
  // replaced by the name given to the constructor.
  text.replace(QStringLiteral("<executable_name>"), program_);
  return text;
}

void CommandLine::reportUsageError(const QString& message) const {
  writeError(QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                 .arg(program_, message));
}

std::optional<int> CommandLine::read(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // An empty argv still gets a first element, because the parser takes the first argument as the
  // program name and never as an option.
  if (arguments.isEmpty()) arguments << program_;
  try {
    if (!parser_.parse(arguments)) {
      QString message = parser_.errorText();
      // A missing value: say what it should have been.
      for (const Described& option : valueOptions_)
        if (message.contains(QStringLiteral("'--%1'").arg(option.name)) ||
            message.contains(QStringLiteral("'-%1'").arg(option.name)))
          message += QStringLiteral(" --%1 takes %2.").arg(option.name, option.accepts);
      throw UsageError(message);
    }
    // Help and version return 0 before any value is checked, so --help --seed x still prints the
    // help.
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
      writeOut(helpText());
      return 0;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
      writeOut(QStringLiteral("%1 %2\n").arg(program_, QStringLiteral(PROGRAM_VERSION)));
      return 0;
    }
    if (!parser_.positionalArguments().isEmpty())
      throw UsageError(
          QStringLiteral("unexpected argument \"%1\"").arg(parser_.positionalArguments().first()));
    // Batch-only options given without --batch are refused before their values are read.
    options_.batch = parser_.isSet(QStringLiteral("batch"));
    if (!options_.batch)
      for (const QString& name : batchOnly_)
        if (parser_.isSet(name))
          throw UsageError(QStringLiteral("--%1 works only with --batch").arg(name));
    // An option given twice counts once, with its last value.
    const auto last = [this](const char* name) { return parser_.value(QString::fromLatin1(name)); };
    if (parser_.isSet(QStringLiteral("seed")))
      options_.seed = readSeed(QStringLiteral("seed"), last("seed"));
    if (parser_.isSet(QStringLiteral("lang"))) {
      Language language;
      if (!parseLanguage(last("lang"), language))
        throw UsageError(notAccepted(QStringLiteral("lang"), last("lang"), langAccepts));
      // The language is set inside the parse, so a valid --lang takes effect even if a later
      // option fails.
      setInterfaceLanguage(language);
    }
    if (parser_.isSet(QStringLiteral("runs")))
      options_.runs = static_cast<int>(
          readWhole(QStringLiteral("runs"), last("runs"), 1, MaxRuns, runsAccepts));
    // The default job count is the core count capped at MaxJobs. hardware_concurrency returns 0
    // when the count is unknown, which becomes 1. The default is set even without --batch.
    const unsigned cores = std::thread::hardware_concurrency();
    options_.jobs = static_cast<int>(cores == 0 ? 1 : std::min(cores, unsigned(MaxJobs)));
    if (parser_.isSet(QStringLiteral("jobs")))
      options_.jobs = static_cast<int>(
          readWhole(QStringLiteral("jobs"), last("jobs"), 1, MaxJobs, jobsAccepts));
    options_.summary = parser_.isSet(QStringLiteral("summary"));
  } catch (const UsageError& e) {
    reportUsageError(QString::fromStdString(e.what()));
    return 2;
  }
  // nullopt tells the caller to go on and run with options_ filled.
  return std::nullopt;
}

}  // namespace toolkit
