/*
 * Parses a program's arguments against options registered in the constructor and turns them into
 * the Options struct. It also holds the number readers that raise the "--x takes ..., not ..."
 * usage errors. parse records each given value under the option's first name. read then handles
 * help and version, refuses batch-only options without --batch, and converts each value. Any
 * UsageError is written to standard error and gives status 2. Options with no description are
 * accepted but left out of the help.
 */
#include "toolkit/core/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <thread>

#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/random.h"

#ifndef PROGRAM_VERSION
// This text is what --version prints when the build does not define the macro.
#define PROGRAM_VERSION "unknown"
#endif

namespace toolkit {

// These texts appear in both the help and the error messages. They are plain literals, not built
// from MaxSeed, MaxRuns or MaxJobs, so a change to a bound in read needs the matching text changed
// by hand.
const std::string CommandLine::langAccepts = "ja or en";
const std::string CommandLine::seedAccepts = "a whole number from 0 to 999999999999999";
const std::string CommandLine::runsAccepts = "a whole number from 1 to 100000000";
const std::string CommandLine::jobsAccepts = "a whole number from 1 to 256";

namespace {

// The flush puts the text out at once, before the caller goes on to return its exit status.
void write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// Empty text fails, so an empty value such as "--runs=" is refused rather than read as 0.
bool digitsOnly(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The words of a text wrapped to lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = text.find(' ', i);
    const std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    // A word longer than the width is never split; it gets a line of its own. With width 10, "ab
    // cdefgh ij" gives "ab cdefgh" (2+1+6=9) and then "ij" (9+1+2=12 > 10).
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    if (end == std::string::npos) break;
    i = end + 1;
  }
  // The result always has at least one line, even for empty text.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// For example, notAccepted("runs", "0", runsAccepts) gives: --runs takes a whole number from 1 to
// 100000000, not "0".
std::string notAccepted(std::string_view option, std::string_view text, std::string_view accepts) {
  return formatText("--%1 takes %2, not \"%3\"", {option, accepts, text});
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  // Digits only: no sign, no blank, no base prefix.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // digitsOnly refuses "+5", " 5" and "-1". A number past the uint64 range makes from_chars report
  // an error. A value that fits but is above MaxSeed fails the last test.
  if (!digitsOnly(text) || error != std::errc() || end != text.data() + text.size() ||
      value > MaxSeed)
    return std::nullopt;
  return value;
}

std::uint64_t readSeed(std::string_view option, std::string_view text) {
  const auto seed = parseSeed(text);
  if (!seed) throw UsageError(notAccepted(option, text, CommandLine::seedAccepts));
  return *seed;
}

// Follows the same digit rule as seeds, so negative numbers can never be typed. Leading zeros are
// allowed: "007" reads as 7. With low 1 and high 256, "300" throws the usage error.
long long readWhole(std::string_view option, std::string_view text, long long low, long long high,
                    std::string_view accepts) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digitsOnly(text) || error != std::errc() || end != text.data() + text.size() ||
      value < low || value > high)
    throw UsageError(notAccepted(option, text, accepts));
  return value;
}

double readReal(std::string_view option, std::string_view text, double low, double high,
                std::string_view accepts) {
  // Plain decimal numbers only: no "inf" or "nan", no hexadecimal.
  const bool plain =
      !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
  // The character filter still lets through forms such as "1e3" or "-.5"; whether they parse is up
  // to readDecimal. No value, an infinite value or one outside [low, high] gives the same usage
  // error.
  const std::optional<double> value = plain ? readDecimal(text) : std::nullopt;
  if (!value || !std::isfinite(*value) || *value < low || *value > high)
    throw UsageError(notAccepted(option, text, accepts));
  return *value;
}

double readChoice(std::string_view option, std::string_view text,
                  const std::vector<double>& choices, std::string_view accepts) {
  // The text is read with no bounds and must then equal one of the choices exactly; the element of
  // choices is what gets returned.
  const double value = readReal(option, text, -HUGE_VAL, HUGE_VAL, accepts);
  for (double choice : choices)
    if (value == choice) return choice;
  throw UsageError(notAccepted(option, text, accepts));
}

CommandLine::CommandLine(std::string program, std::string description)
    : program_(std::move(program)), description_(std::move(description)) {
  // Options are stored under their first name, here "?". isSet("help") still finds this entry
  // because find searches every name.
  add({{"?", "h", "help"}, "", "Displays help on commandline options.", "", false});
  add({{"help-all"}, "", "Displays help including Qt specific options.", "", false});
  add({{"v", "version"}, "", "Displays version information.", "", false});
  addOption("seed", "S",
            "Run 1 uses the seed S itself, run k (2, 3, ...) a seed derived from S and k, the "
            "same in the window and in --batch; so any seed shown (Copy run seed, the seed column "
            "of a CSV) given as S replays its run. S is " +
                seedAccepts + ". Without it, seeds come from the clock.",
            seedAccepts);
  addOption("lang", "LANG",
            "The language of the window's texts and messages: ja (Japanese) or en (English). "
            "Without it, the desktop's language decides: Japanese under a Japanese or the C "
            "locale, English under any other.",
            langAccepts);
  // The options that every window-system program takes (-style, -platform,
  // ...) are left to the window, which reads them when it opens.
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style",
                           "stylesheet", "display", "geometry", "qwindowgeometry", "qwindowicon",
                           "qwindowtitle", "session"})
    add({{name}, "value", "", "", false});
  // These window-system flags take no value. With no description, they are accepted but never
  // appear in the help.
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
    add({{name}, "", "", "", false});
  add({{"batch"}, "",
       "Run without a window: many runs on every core, as CSV on standard output.", "", false});
  // Batch options are marked batchOnly, so read refuses them unless --batch is also given; --batch
  // itself is not marked.
  addBatchOption("runs", "N", "Batch: number of runs (default 1).", runsAccepts);
  addBatchOption("jobs", "J",
                 "Batch: threads to spread the runs over (default: all cores). The output does "
                 "not depend on it.",
                 jobsAccepts);
  addBatchFlag("summary",
               "Batch: print the mean, standard deviation and standard error of each measured "
               "column over the runs, rounded to 6 significant digits, instead of the runs.");
}

// Registration order is the help's order. If a name is registered twice, find returns the first
// option with it.
void CommandLine::add(Option option) { known_.push_back(std::move(option)); }

void CommandLine::addOption(const std::string& name, const std::string& valueName,
                            const std::string& description, const std::string& accepts) {
  add({{name}, valueName, description, accepts, false});
}

void CommandLine::addBatchOption(const std::string& name, const std::string& valueName,
                                 const std::string& description, const std::string& accepts) {
  add({{name}, valueName, description, accepts, true});
}

void CommandLine::addBatchFlag(const std::string& name, const std::string& description) {
  add({{name}, "", description, "", true});
}

// A linear search in which the first match wins. The pointer it returns stays valid only while
// known_ is not grown by another add.
const CommandLine::Option* CommandLine::find(const std::string& name) const {
  for (const Option& option : known_)
    if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
      return &option;
  return nullptr;
}

bool CommandLine::isSet(const std::string& name) const {
  const Option* option = find(name);
  return option && given_.count(option->names.front()) > 0;
}

// Returns the last value given. The result is empty when the option is unknown or not given, and
// also for a flag, whose values are empty strings.
std::string CommandLine::value(const std::string& name) const {
  const Option* option = find(name);
  if (!option) return {};
  const auto it = given_.find(option->names.front());
  return it == given_.end() || it->second.empty() ? std::string() : it->second.back();
}

// Names run in a column as wide as the longest names text, but no wider than 30. With the options
// registered here, that longest text is "-?, -h, --help" (14 characters), so descriptions start at
// position 18 and wrap at 79 - 14 - 4 = 61 characters.
std::string CommandLine::helpText() const {
  std::string text = "Usage: " + program_ + " [options]\n" + description_ + "\n\nOptions:\n";
  std::vector<std::pair<std::string, const Option*>> rows;
  std::size_t column = 0;
  for (const Option& option : known_) {
    if (option.description.empty()) continue;
    std::string names;
    for (const std::string& name : option.names)
      names += (names.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name;
    if (!option.valueName.empty()) names += " <" + option.valueName + ">";
    column = std::max(column, names.size());
    rows.emplace_back(names, &option);
  }
  column = std::min<std::size_t>(column, 30);
  for (const auto& [names, option] : rows) {
    std::string first = "  " + names;
    const std::vector<std::string> lines = wrapped(option->description, 79 - column - 4);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string line = i == 0 ? first : std::string();
      // Only names longer than the capped column reach this branch; they take a line of their own,
      // and the description starts on the next line.
      if (line.size() > column + 2) {
        text += line + '\n';
        line.clear();
      }
      line.resize(column + 4, ' ');
      text += line + lines[i] + '\n';
    }
  }
  return text;
}

void CommandLine::reportUsageError(const std::string& message) const {
  write(stderr, formatText("%1: %2\nTry '%1 --help' for more information.\n", {program_, message}));
}

// The first argument is the program and is skipped. "--" makes everything after it positional, and
// a lone "-" is positional too. One dash or two make no difference, so "-seed=5" and "--h" both
// work. An option that takes a value will take the next argument even when that argument starts
// with a dash.
void CommandLine::parse(const std::vector<std::string>& arguments) {
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      positional.insert(positional.end(), arguments.begin() + static_cast<long>(i) + 1,
                        arguments.end());
      break;
    }
    if (argument.size() < 2 || argument[0] != '-') {
      positional.push_back(argument);
      continue;
    }
    // One dash or two, a name, and perhaps "=value".
    const std::size_t dashes = argument.compare(0, 2, "--") == 0 ? 2 : 1;
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(dashes, equals == std::string::npos
                                                         ? std::string::npos
                                                         : equals - dashes);
    const Option* option = find(name);
    if (!option) throw UsageError("Unknown option '" + name + "'.");
    // Each time an option is given, its value is appended, so repeats are kept in order.
    std::vector<std::string>& values = given_[option->names.front()];
    if (option->valueName.empty()) {
      if (equals != std::string::npos)
        throw UsageError("Unexpected value after '" + argument.substr(0, equals) + "'.");
      values.emplace_back();
    } else if (equals != std::string::npos) {
      values.push_back(argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      values.push_back(arguments[++i]);
    } else {
      // A missing value: say what it should have been.
      throw UsageError(formatText("Missing value after '%1'. --%2 takes %3.",
                                  {argument, option->names.front(), option->accepts}));
    }
  }
  // Positional arguments are refused only after the whole loop, so an unknown option anywhere is
  // reported first.
  if (!positional.empty())
    throw UsageError("unexpected argument \"" + positional.front() + "\"");
}

std::optional<int> CommandLine::read(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  return read(arguments);
}

std::optional<int> CommandLine::read(const std::vector<std::string>& given) {
  std::vector<std::string> arguments = given;
  // parse skips the first element, so an empty list gets the program name added there.
  if (arguments.empty()) arguments.push_back(program_);
  try {
    parse(arguments);
    // Help and version come before any value is checked, so "--help --seed x" prints the help and
    // returns 0. Errors found by parse still come first.
    if (isSet("help") || isSet("help-all")) {
      write(stdout, helpText());
      return 0;
    }
    if (isSet("version")) {
      write(stdout, program_ + " " + PROGRAM_VERSION + "\n");
      return 0;
    }
    options_.batch = isSet("batch");
    if (!options_.batch)
      for (const Option& option : known_)
        if (option.batchOnly && isSet(option.names.front()))
          throw UsageError("--" + option.names.front() + " works only with --batch");
    // An option given twice counts once, with its last value.
    if (isSet("seed")) options_.seed = readSeed("seed", value("seed"));
    if (isSet("lang")) {
      const std::string lang = value("lang");
      if (lang != "ja" && lang != "en") throw UsageError(notAccepted("lang", lang, langAccepts));
      options_.language = lang;
    }
    if (isSet("runs"))
      options_.runs = static_cast<int>(readWhole("runs", value("runs"), 1, MaxRuns, runsAccepts));
    // hardware_concurrency returns 0 when the count is not known, and this gives 1 job. Otherwise
    // the count is capped at MaxJobs. This default is set even without --batch.
    const unsigned cores = std::thread::hardware_concurrency();
    options_.jobs = static_cast<int>(cores == 0 ? 1 : std::min(cores, unsigned(MaxJobs)));
    if (isSet("jobs"))
      options_.jobs = static_cast<int>(readWhole("jobs", value("jobs"), 1, MaxJobs, jobsAccepts));
    options_.summary = isSet("summary");
  } catch (const UsageError& e) {
    // The message is kept in error_ as well as printed.
    error_ = e.what();
    reportUsageError(error_);
    return 2;
  }
  return std::nullopt;
}

}  // namespace toolkit
