/*
 * Reads a page's query string into named parameters and writes settings back as one. The
 * LinkReader constructor decodes every name=value pair once; each typed reader (oneOf, flag, seed,
 * speed, or value with its own check) finds its name through raw, which marks those pairs as read,
 * and records a refusal when the value fails the check. refusals() is complete only after every
 * reader has run, since any pair still unread then counts as unknown. scriptNumberText and the
 * speed names give the text settings are written with.
 */
#include "toolkit/core/link.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>


namespace toolkit {

namespace {

// The value 0 to 15 of one hexadecimal digit in either case, or -1 for any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// application/x-www-form-urlencoded: '+' is a blank, %XX a byte; a '%' not
// followed by two hex digits stays as written.
std::string decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 &&
               hexDigit(s[i + 2]) >= 0) {
      // The test i + 2 < s.size() needs both hex digits present, so "a%4" keeps its '%'; after i
      // += 2 the loop's ++i steps past the second digit.
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Letters, digits, '*', '-', '.', '_', ',' and ':' stay, a blank becomes '+', and every other byte
// becomes %XX in capital hex, so a multi-byte UTF-8 character gives one %XX per byte.
std::string encode(std::string_view s) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
        c == '-' || c == '.' || c == '_' || c == ',' || c == ':') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}

// speedName indexes this array by the Speed value and speedNamed pairs it with AllSpeeds by
// position, so each name belongs to the speed at its place.
constexpr std::array<std::string_view, 6> SpeedNames = {"quarter", "half",      "normal",
                                                        "double",  "quadruple", "nopauses"};

}  // namespace

LinkReader::LinkReader(std::string_view query) {
  // Pieces are split at each '&' and empty ones ("a=1&&b=2") skipped; a piece splits at its first
  // '=', so "a=b=c" gives a the value "b=c", and "a" alone gets an empty value.
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) parameters_.emplace_back(decode(part), std::string());
    else parameters_.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
  }
  read_.assign(parameters_.size(), false);
}

std::optional<std::string> LinkReader::raw(std::string_view name) {
  std::optional<std::string> value;
  int given = 0;
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].first == name) {
      // Every copy of the name is marked read, so a repeated name is refused once as repeated and
      // not also as unknown.
      read_[i] = true;
      if (!value) value = parameters_[i].second;  // the first, as URLSearchParams.get gives it
      ++given;
    }
  if (given > 1) refusals_.push_back({std::string(name), {}, false, true});
  return value;
}

void LinkReader::refuse(std::string_view name, const std::string& value, std::string_view allowed) {
  refusals_.push_back({std::string(name) + "=" + value, std::string(allowed), false});
}

std::optional<std::string> LinkReader::oneOf(std::string_view name,
                                             std::span<const std::string_view> values) {
  std::string allowed;
  for (const auto v : values) allowed += (allowed.empty() ? "" : "|") + std::string(v);
  return value(name, allowed, [&](const std::string& v) -> std::optional<std::string> {
    if (std::find(values.begin(), values.end(), v) == values.end()) return std::nullopt;
    return v;
  });
}

std::optional<int> LinkReader::oneOf(std::string_view name, std::span<const int> values) {
  std::string allowed;
  for (const int v : values) allowed += (allowed.empty() ? "" : "|") + std::to_string(v);
  return value(name, allowed, [&](const std::string& v) -> std::optional<int> {
    // Digits only, leading zeros allowed ("030" is 30).
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // Start of the value past its leading zeros, held at the last digit so "000" compares as "0"
    // and "030" as "30"; no sign passes the digit test, so a negative choice never matches.
    const std::size_t first = std::min(v.find_first_not_of('0'), v.size() - 1);
    for (const int x : values)
      if (v.substr(first) == std::to_string(x)) return x;
    return std::nullopt;
  });
}

std::optional<bool> LinkReader::flag(std::string_view name) {
  return value(name, "1|0", [](const std::string& v) -> std::optional<bool> {
    if (v == "1") return true;
    if (v == "0") return false;
    return std::nullopt;
  });
}

std::optional<std::uint64_t> LinkReader::seed(std::string_view name) {
  return value(name, "0.." + std::to_string(MaxSeed),
               [](const std::string& v) -> std::optional<std::uint64_t> {
                 // At most 15 digits keep s below 10^15, so s * 10 cannot overflow 64 bits.
                 if (v.empty() || v.size() > 15) return std::nullopt;
                 std::uint64_t s = 0;
                 for (const char c : v) {
                   if (c < '0' || c > '9') return std::nullopt;
                   s = s * 10 + static_cast<std::uint64_t>(c - '0');
                 }
                 return s;
               });
}

std::optional<Speed> LinkReader::speed(std::string_view name) {
  const auto s = oneOf(name, SpeedNames);
  if (!s) return std::nullopt;
  return speedNamed(*s);
}

std::vector<LinkRefusal> LinkReader::refusals() const {
  // A copy, so asking more than once never adds the unread parameters twice.
  std::vector<LinkRefusal> all = refusals_;
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (!read_[i]) all.push_back({parameters_[i].first, {}, true});
  return all;
}

void LinkWriter::add(std::string_view name, std::string_view value) {
  if (!query_.empty()) query_ += '&';
  query_ += encode(name) + "=" + encode(value);
}

std::string scriptNumberText(double x) {
  if (std::isnan(x)) return "NaN";
  if (x == 0) return "0";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  // The shortest digits that read back as x, and the exponent of the first.
  std::string sign = x < 0 ? "-" : "";
  char text[40];
  // Seventeen significant digits always read back, so text holds a round-tripping form when the
  // loop ends.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, std::fabs(x));
    if (std::strtod(text, nullptr) == std::fabs(x)) break;
  }
  const std::string t(text);
  const std::size_t e = t.find('e');
  const int exponent = std::stoi(t.substr(e + 1));
  std::string digits = t.substr(0, e);
  // Precision 1 prints no point ("1e+02"), so only a longer form has one to remove.
  if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
  digits.erase(digits.find_last_not_of('0') + 1);
  const int k = static_cast<int>(digits.size());
  // Example: 123.45 prints "1.2345e+02", giving digits "12345", k = 5, n = 3, and the second case
  // writes "123.45".
  const int n = exponent + 1;  // the value is 0.digits x 10^n
  std::string out;
  if (k <= n && n <= 21) {
    out = digits + std::string(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out = digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  } else {
    // Example: 1.5e-7 has n = -6 and 1e21 has n = 22, both outside the fixed ranges, giving
    // "1.5e-7" and "1e+21"; 0.000001 has n = -5 and stays fixed.
    const int power = n - 1;
    out = digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "e" + (power < 0 ? "-" : "+") +
          std::to_string(power < 0 ? -power : power);
  }
  return sign + out;
}

// .at throws std::out_of_range for a value past the six names.
std::string_view speedName(Speed speed) { return SpeedNames.at(static_cast<std::size_t>(speed)); }

std::optional<Speed> speedNamed(std::string_view name) {
  for (std::size_t i = 0; i < SpeedNames.size(); ++i)
    if (SpeedNames[i] == name) return AllSpeeds[i];
  return std::nullopt;
}

std::optional<std::string> readLanguage(LinkReader& link) {
  static constexpr std::array<std::string_view, 2> Languages = {"ja", "en"};
  return link.oneOf("lang", Languages);
}

}  // namespace toolkit
