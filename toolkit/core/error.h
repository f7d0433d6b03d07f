#pragma once
// Failures travel as exceptions to the application's top-level handler,
// which shows their text (UTF-8) in a message box.
#include <concepts>
#include <stdexcept>
#include <string>

namespace toolkit {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}
  // A window library's text (anything with toStdString()) as the message.
  template <class Text>
    requires requires(const Text& t) {
      { t.toStdString() } -> std::convertible_to<std::string>;
    }
  explicit Error(const Text& message) : Error(message.toStdString()) {}
  // The whole message: what() ends at a NUL in it (a user's typed text may hold one).
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// Thrown out of a pause when the window was closed during a run: the run
// stops where it is and the program ends.
class ProgramClosing {};

}  // namespace toolkit
