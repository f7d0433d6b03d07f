#pragma once
// The Change sequence's questions answered by a script, for the tests of the
// desktop and of the core alike.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battlesim/core/parameters.h"

namespace battlesim {

// Answers the questions in order; nullopt cancels the box (its default text
// comes back). Asking past the script is a failure, not an endless loop.
struct ScriptedAnswers {
  std::vector<std::optional<std::string>> answers;
  std::vector<std::pair<std::string, std::string>> asked;  // prompt, default text

  Ask ask() {
    return [this](const std::string& prompt, const std::string& defaultText) {
      asked.emplace_back(prompt, defaultText);
      if (asked.size() > answers.size()) throw std::logic_error("asked more than answered");
      const auto& a = answers[asked.size() - 1];
      return a ? *a : defaultText;
    };
  }
};

inline RunParameters values(int left, int right, double pLeft, double pRight, bool slowDown) {
  RunParameters p;
  p.initialStrength = {{left, right}};
  p.hitProbability = {{pLeft, pRight}};
  p.slowDown = slowDown;
  return p;
}

}  // namespace battlesim
