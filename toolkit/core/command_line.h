#pragma once
// The command line of every program, read before any window or display is
// needed: --help, --version, --lang ja|en (the interface language), --seed S (the master seed of the window's runs,
// or of a batch), --batch and the batch options that every program shares
// (--runs, --seed, --jobs, --summary), plus each program's own batch options.
// A bad command line ends the program with a message on standard error that
// names the option and what it accepts, and exit status 2. The same reader
// serves the desktop programs and the web's batch runners.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A command line the program cannot take; the message names the option.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// Values of options, read whole, with '.' as decimal point whatever the locale.
// Each throws UsageError naming `option` and `accepts` when the text is not one.
std::uint64_t readSeed(std::string_view option, std::string_view text);
// A seed as typed: digits only, 0 to MaxSeed; none when the text is not one.
std::optional<std::uint64_t> parseSeed(std::string_view text);
long long readWhole(std::string_view option, std::string_view text, long long low, long long high,
                    std::string_view accepts);
double readReal(std::string_view option, std::string_view text, double low, double high,
                std::string_view accepts);
// One of `choices`, compared as numbers ("0.20" is 0.2).
double readChoice(std::string_view option, std::string_view text,
                  const std::vector<double>& choices, std::string_view accepts);
// "--`option` takes `accepts`, not "`text`"".
std::string notAccepted(std::string_view option, std::string_view text, std::string_view accepts);

// What every program's command line holds once read.
struct ProgramOptions {
  bool batch = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> language;  // "ja" or "en", from --lang
  int runs = 1;
  int jobs = 1;  // all cores unless --jobs says otherwise
  bool summary = false;
};

class CommandLine {
 public:
  // `program` names the program in messages; `description` heads --help.
  CommandLine(std::string program, std::string description);

  // An option of the program's own that takes a value, in the window and in
  // --batch alike (--seed is one); `accepts` says what the value may be.
  void addOption(const std::string& name, const std::string& valueName,
                 const std::string& description, const std::string& accepts);

  // A batch option of the program's own: --name VALUE, described in --help;
  // `accepts` says what VALUE may be, in messages about it.
  void addBatchOption(const std::string& name, const std::string& valueName,
                      const std::string& description, const std::string& accepts);
  void addBatchFlag(const std::string& name, const std::string& description);

  // Reads argv. Returns the exit status when the program should end now
  // (0 after --help or --version, 2 after a bad command line, with the
  // message written); otherwise the options, read in `options()`.
  std::optional<int> read(int argc, char** argv);
  std::optional<int> read(const std::vector<std::string>& arguments);

  const ProgramOptions& options() const { return options_; }
  // What was wrong with the command line last read ("" when nothing was).
  const std::string& error() const { return error_; }
  bool isSet(const std::string& name) const;
  // The option's value (its last, when given more than once); empty when not set.
  std::string value(const std::string& name) const;
  const std::string& program() const { return program_; }

  // Writes "program: message" and the pointer to --help on standard error.
  void reportUsageError(const std::string& message) const;
  std::string helpText() const;

  // What the values of the shared options accept.
  static const std::string seedAccepts;
  static const std::string langAccepts;
  static const std::string runsAccepts;
  static const std::string jobsAccepts;
  static constexpr int MaxRuns = 100'000'000;
  static constexpr int MaxJobs = 256;

 private:
  struct Option {
    std::vector<std::string> names;  // the first is the one to ask for
    std::string valueName;           // empty for a flag
    std::string description;         // empty: not shown in --help
    std::string accepts;
    bool batchOnly = false;
  };
  void add(Option option);
  const Option* find(const std::string& name) const;
  void parse(const std::vector<std::string>& arguments);

  std::string program_;
  std::string description_;
  std::vector<Option> known_;
  std::map<std::string, std::vector<std::string>> given_;  // by first name
  ProgramOptions options_;
  std::string error_;
};

}  // namespace toolkit
