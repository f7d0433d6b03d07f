#pragma once
// The command line of every program, read before any window or display is
// needed: --help, --version, --lang ja|en (the interface language), --seed S (the master seed of the window's runs,
// or of a batch), --batch and the batch options that every program shares
// (--runs, --seed, --jobs, --summary), plus each program's own batch options.
// A bad command line ends the program with a message on standard error that
// names the option and what it accepts, and exit status 2.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit {

// A command line the program cannot take; the message names the option.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Values of options, read whole, with '.' as decimal point whatever the locale.
// Each throws UsageError naming `option` and `accepts` when the text is not one.
std::uint64_t readSeed(const QString& option, const QString& text);
// A seed as typed: digits only, 0 to MaxSeed; none when the text is not one.
std::optional<std::uint64_t> parseSeed(const QString& text);
long long readWhole(const QString& option, const QString& text, long long low, long long high,
                    const QString& accepts);
double readReal(const QString& option, const QString& text, double low, double high,
                const QString& accepts);
// One of `choices`, compared as numbers ("0.20" is 0.2).
double readChoice(const QString& option, const QString& text, const std::vector<double>& choices,
                  const QString& accepts);
// "`option` takes `accepts`, not "`text`"".
QString notAccepted(const QString& option, const QString& text, const QString& accepts);

// What every program's command line holds once read.
struct ProgramOptions {
  bool batch = false;
  std::optional<std::uint64_t> seed;
  int runs = 1;
  int jobs = 1;  // all cores unless --jobs says otherwise
  bool summary = false;
};

class CommandLine {
 public:
  // `program` names the program in messages; `description` heads --help.
  CommandLine(const QString& program, const QString& description);

  // An option of the program's own that takes a value, in the window and in
  // --batch alike (--seed is one); `accepts` says what the value may be.
  void addOption(const QString& name, const QString& valueName, const QString& description,
                 const QString& accepts);

  // A batch option of the program's own: --name VALUE, described in --help;
  // `accepts` says what VALUE may be, in messages about it.
  void addBatchOption(const QString& name, const QString& valueName, const QString& description,
                      const QString& accepts);
  void addBatchFlag(const QString& name, const QString& description);

  // Reads argv. Returns the exit status when the program should end now
  // (0 after --help or --version, 2 after a bad command line, with the
  // message written); otherwise the options, read in `options()`.
  std::optional<int> read(int argc, char** argv);

  const ProgramOptions& options() const { return options_; }
  bool isSet(const QString& name) const { return parser_.isSet(name); }
  QString value(const QString& name) const { return parser_.value(name); }
  const QString& program() const { return program_; }

  // Writes "program: message" and the pointer to --help on standard error.
  void reportUsageError(const QString& message) const;

  // What the values of the shared options accept.
  static const QString seedAccepts;
  static const QString langAccepts;
  static const QString runsAccepts;
  static const QString jobsAccepts;
  static constexpr int MaxRuns = 100'000'000;
  static constexpr int MaxJobs = 256;

 private:
  struct Described {
    QString name;
    QString accepts;
  };
  QString helpText() const;

  QString program_;
  QCommandLineParser parser_;
  std::vector<Described> valueOptions_;
  QStringList batchOnly_;
  ProgramOptions options_;
};

}  // namespace toolkit
