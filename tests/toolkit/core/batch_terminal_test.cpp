// The batch runner's progress bar on a real terminal (a pseudo-terminal of
// the machine's): the native build's, where a terminal can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "toolkit/core/batch.h"
#include "toolkit/core/random.h"

using namespace toolkit;

// On a terminal that shows both the rows and the progress bar, a row never
// lands on the bar's line: seen as the terminal shows it, every line is a
// whole row, and the bar (drawn while the runs last) is gone at the end.
TEST(Batch, RowsAndProgressBarNeverShareALineOnOneTerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  std::string shown;
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(n));
    }
  });

  BatchPlan plan;
  plan.program = "test";
  plan.runs = 120;
  plan.jobs = 2;
  plan.header = "run,seed";
  // About 1.5 s in all: long enough for the bar.
  plan.run = [](int k, std::uint64_t seed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return RunOutput{std::to_string(k) + ',' + std::to_string(seed) + '\n', {}};
  };
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = dup(1), savedErr = dup(2);
  dup2(terminal, 1);
  dup2(terminal, 2);
  const int status = runBatch(plan, standardOutput());
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  close(terminal);  // the reader sees the end
  reader.join();
  close(master);
  ASSERT_EQ(status, 0);
  ASSERT_NE(shown.find("runs/s"), std::string::npos) << "no progress bar was drawn";

  // The screen as a terminal keeps it: \r goes to the line's start, ESC [ K
  // erases to its end, \n starts the next line, other bytes overwrite.
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    std::string& line = lines.back();
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\x1b' && shown.compare(i, 3, "\x1b[K") == 0) {
      line.resize(std::min(line.size(), column));
      i += 2;
    } else {
      if (line.size() <= column) line.resize(column + 1, ' ');
      line[column++] = c;
    }
  }
  std::vector<std::string> expected = {"run,seed"};
  for (int k = 1; k <= plan.runs; ++k)
    expected.push_back(std::to_string(k) + ',' + std::to_string(runSeed(0, std::uint64_t(k))));
  expected.emplace_back();  // the line after the last row, with the bar erased
  EXPECT_EQ(lines, expected);
}
