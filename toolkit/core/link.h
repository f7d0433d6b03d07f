#pragma once
// Links to a run: the query string of a page's address ("seed=5&n=30&start=1")
// read into settings, and settings written back as a query string, as the
// browser's URLSearchParams reads and writes them. Every program's page takes
// the common parameters (lang, seed, speed, start) and its own.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/random.h"
#include "toolkit/core/run_clock.h"

namespace toolkit {

// A parameter the link cannot be given: "n=7" with what it may be ("10|30|50|100"),
// a name no reader knows (`unknown`, no `allowed`), or a name the link gives
// more than once (`repeated`, no `allowed`).
struct LinkRefusal {
  std::string parameter;
  std::string allowed;
  bool unknown = false;
  bool repeated = false;
  bool operator==(const LinkRefusal&) const = default;
};

class LinkReader {
 public:
  // The query string, with or without its leading '?'.
  explicit LinkReader(std::string_view query);

  // Each reads its parameter when the link has it: the value, or nothing and
  // a refusal when the value is not one the parameter takes. A name given
  // more than once is refused as such (its first value is read).
  std::optional<std::string> oneOf(std::string_view name, std::span<const std::string_view> values);
  std::optional<int> oneOf(std::string_view name, std::span<const int> values);
  // 1 or 0.
  std::optional<bool> flag(std::string_view name);
  // A whole number from 0 to MaxSeed, in at most 15 digits.
  std::optional<std::uint64_t> seed(std::string_view name);
  // A value that `read` takes (nothing when it does not), described by `allowed`.
  template <class Read>
  auto value(std::string_view name, std::string_view allowed, Read read) -> decltype(read(std::string())) {
    const std::optional<std::string> v = raw(name);
    if (!v) return {};
    auto r = read(*v);
    if (!r) refuse(name, *v, allowed);
    return r;
  }
  std::optional<Speed> speed(std::string_view name);

  // The refusals so far, and then every parameter that nothing read, in the
  // link's order.
  std::vector<LinkRefusal> refusals() const;

 private:
  std::optional<std::string> raw(std::string_view name);
  void refuse(std::string_view name, const std::string& value, std::string_view allowed);
  std::vector<std::pair<std::string, std::string>> parameters_;
  std::vector<bool> read_;
  std::vector<LinkRefusal> refusals_;
};

// A link's query string, written as the browser writes one; commas and
// colons stay as typed (a list of numbers or of pairs reads better so).
class LinkWriter {
 public:
  void add(std::string_view name, std::string_view value);
  std::string query() const { return query_; }

 private:
  std::string query_;
};

// A number as the browser's script writes it (String(x)): the shortest
// digits that read back as x, in fixed form from 1e-6 up to 1e21, else as
// "1.5e-7" or "1e+21".
std::string scriptNumberText(double x);

// The speeds as links and pages name them: quarter, half, normal, double,
// quadruple, nopauses.
std::string_view speedName(Speed speed);
std::optional<Speed> speedNamed(std::string_view name);

// The common parameters of every page, read in this order among the program's own.
struct CommonLink {
  std::optional<std::string> lang;
  std::optional<std::uint64_t> seed;
  std::optional<Speed> speed;
  std::optional<bool> start;
};
std::optional<std::string> readLanguage(LinkReader& link);

}  // namespace toolkit
