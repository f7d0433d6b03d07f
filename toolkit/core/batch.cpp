#include "toolkit/core/batch.h"
#include "toolkit/core/terminal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "toolkit/core/number_text.h"
#include "toolkit/core/random.h"

namespace toolkit {

std::string csvNumber(double value) { return shortestText(value); }

std::string csvNumber(long long value) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string readableNumber(double value) { return generalText(value, 6); }

std::string csvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += fields[i];
  }
  return row;
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\n\r") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + '\n';
}

OutputSink standardOutput() {
  // A closed pipe makes the write fail with EPIPE instead of killing the program.
  std::signal(SIGPIPE, SIG_IGN);
  return [](std::string_view text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
      return false;
    return std::fflush(stdout) == 0;
  };
}

namespace {

using Clock = std::chrono::steady_clock;

// Whether standard output and standard error are the same terminal.
bool outputSharesTheTerminal() {
  struct stat out {}, err {};
  return streamIsTerminal(1) && streamIsTerminal(2) && fstat(1, &out) == 0 && fstat(2, &err) == 0 &&
         out.st_rdev == err.st_rdev;
}

// The progress bar on standard error, drawn only on a terminal, from the
// moment the batch looks like taking more than about a second. When the rows
// go to the same terminal, the bar's line is cleared before rows are written
// and the bar drawn again below them, so that a row never lands on the bar.
class Progress {
 public:
  explicit Progress(int runs)
      : runs_(runs), start_(Clock::now()), enabled_(streamIsTerminal(2)),
        sharesTerminal_(enabled_ && outputSharesTheTerminal()) {}
  ~Progress() { clear(); }

  void update(int done) {
    if (!enabled_ || done == 0) return;
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double rate = done / elapsed;
    const double left = (runs_ - done) / rate;
    if (!drawn_ && (elapsed < 0.25 || elapsed + left < 1.0)) return;
    if (drawn_ && now - lastDrawn_ < std::chrono::milliseconds(100) && done < runs_) return;
    lastDrawn_ = now;
    constexpr int Width = 30;
    const int filled = static_cast<int>(static_cast<long long>(Width) * done / runs_);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(Width, ' ');
    char line[160];
    std::snprintf(line, sizeof line, "\r[%s] %d/%d runs, %.0f runs/s, %.0f s left\x1b[K",
                  bar.c_str(), done, runs_, rate, std::ceil(left));
    line_ = line;
    show();
  }

  // Around a write of rows: the bar leaves the line the rows go to, and comes back after them.
  void hideForRows() {
    if (!sharesTerminal_ || !drawn_) return;
    clear();
    hidden_ = true;
  }
  void showAfterRows() {
    if (!hidden_) return;
    hidden_ = false;
    show();
  }

  void clear() {
    if (!drawn_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
  }

 private:
  void show() {
    std::fputs(line_.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
  }

  int runs_;
  Clock::time_point start_, lastDrawn_;
  bool enabled_;
  bool sharesTerminal_;
  bool drawn_ = false;
  bool hidden_ = false;
  std::string line_;
};

// Mean, standard deviation and standard error of one column (shown rounded
// to 6 significant digits, for reading), accumulated in
// run order (Welford's method), so that the result does not depend on the threads.
struct ColumnStatistics {
  long long n = 0;
  double mean = 0, sumOfSquares = 0;
  void add(double x) {
    ++n;
    const double d = x - mean;
    mean += d / static_cast<double>(n);
    sumOfSquares += d * (x - mean);
  }
};

std::string summaryText(const BatchPlan& plan, const std::vector<ColumnStatistics>& statistics) {
  std::string text = "column,runs,mean,sd,se,theory\n";
  for (std::size_t i = 0; i < plan.summaryColumns.size(); ++i) {
    const ColumnStatistics& s = statistics[i];
    std::string sd, se;
    if (s.n > 1) {
      const double deviation = std::sqrt(s.sumOfSquares / static_cast<double>(s.n - 1));
      sd = readableNumber(deviation);
      se = readableNumber(deviation / std::sqrt(static_cast<double>(s.n)));
    }
    const auto& theory = plan.summaryColumns[i].theory;
    text += csvRow({plan.summaryColumns[i].name, csvNumber(s.n), readableNumber(s.mean), sd, se,
                    theory ? readableNumber(*theory) : std::string()}) +
            '\n';
  }
  return text;
}

}  // namespace

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool Threaded = false;
#else
constexpr bool Threaded = true;
#endif

int runBatch(const BatchPlan& plan, const OutputSink& out) {
  const auto writeFailed = [&plan](int error) {
    std::fprintf(stderr, "%s: cannot write the results: %s\n", plan.program.c_str(),
                 std::strerror(error));
    return 1;
  };
  if (!plan.summary && !out(plan.header + '\n')) return writeFailed(errno);

  // Runs go out in blocks; a worker takes the next block unless it would run
  // too far ahead of what has been written.
  const int runs = plan.runs;
  const int jobs = std::max(1, std::min(plan.jobs, runs));
  const int blockSize = std::clamp(runs / (jobs * 16), 1, 64);
  const int blocks = (runs + blockSize - 1) / blockSize;
  const int ahead = jobs * 4;

  struct Block {
    std::string rows;
    std::vector<std::vector<double>> measures;
  };
  std::mutex mutex;
  std::condition_variable blockReady, roomAhead;
  std::map<int, Block> ready;
  int nextBlock = 0, written = 0;
  bool stop = false;
  std::exception_ptr failure;

  // Block b's runs, in run order.
  const auto makeBlock = [&](int b) {
    Block block;
    const int first = b * blockSize + 1, last = std::min(runs, first + blockSize - 1);
    for (int k = first; k <= last; ++k) {
      RunOutput output = plan.run(k, runSeed(plan.masterSeed, static_cast<std::uint64_t>(k)));
      if (plan.summary)
        block.measures.push_back(std::move(output.measures));
      else
        block.rows += output.rows;
    }
    return block;
  };

  const auto work = [&] {
    for (;;) {
      int b;
      {
        std::unique_lock lock(mutex);
        roomAhead.wait(lock, [&] { return stop || nextBlock >= blocks || nextBlock < written + ahead; });
        if (stop || nextBlock >= blocks) return;
        b = nextBlock++;
      }
      Block block;
      try {
        block = makeBlock(b);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        stop = true;
        blockReady.notify_all();
        roomAhead.notify_all();
        return;
      }
      std::lock_guard lock(mutex);
      ready.emplace(b, std::move(block));
      blockReady.notify_all();
    }
  };

  // Where there are no threads (a web page), the runs go in turn, each
  // block made when it is due.
  std::vector<std::thread> workers;
  if (Threaded)
    for (int j = 0; j < jobs; ++j) workers.emplace_back(work);
  const auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    roomAhead.notify_all();
    for (std::thread& t : workers) t.join();
  };

  Progress progress(runs);
  std::vector<ColumnStatistics> statistics(plan.summaryColumns.size());
  int status = 0;
  for (int b = 0; b < blocks && status == 0; ++b) {
    Block block;
    if (!Threaded) {
      try {
        block = makeBlock(b);
      } catch (...) {
        failure = std::current_exception();
        break;
      }
    } else {
      std::unique_lock lock(mutex);
      while (!ready.count(b) && !failure) {
        blockReady.wait_for(lock, std::chrono::milliseconds(100));
        if (!ready.count(b) && !failure) {
          lock.unlock();
          progress.update(std::min(runs, b * blockSize));
          lock.lock();
        }
      }
      if (failure) break;
      block = std::move(ready[b]);
      ready.erase(b);
    }
    if (plan.summary) {
      for (const auto& measures : block.measures)
        for (std::size_t i = 0; i < statistics.size() && i < measures.size(); ++i)
          statistics[i].add(measures[i]);
    } else {
      progress.hideForRows();
      if (!out(block.rows)) {
        const int error = errno;
        progress.clear();
        status = writeFailed(error);
      } else {
        progress.showAfterRows();
      }
    }
    {
      std::lock_guard lock(mutex);
      written = b + 1;
    }
    roomAhead.notify_all();
    progress.update(std::min(runs, (b + 1) * blockSize));
  }
  finish();
  progress.clear();
  if (failure) std::rethrow_exception(failure);
  if (status != 0) return status;
  if (plan.summary && !out(summaryText(plan, statistics))) return writeFailed(errno);
  return 0;
}

}  // namespace toolkit
