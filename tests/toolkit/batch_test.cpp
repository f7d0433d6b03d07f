// The batch runner: run order and seeds whatever the threads, the summary's
// figures, and what a failed write or a failing run does.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "toolkit/batch.h"
#include "toolkit/random.h"

using namespace toolkit;

namespace {

// Runs that take longer the lower their number, so that with several threads
// later runs finish first.
BatchPlan unevenPlan(int runs, int jobs) {
  BatchPlan plan;
  plan.program = "test";
  plan.runs = runs;
  plan.jobs = jobs;
  plan.masterSeed = 5;
  plan.header = "run,seed";
  plan.summaryColumns = {{"k", 10.0}, {"one", {}}};
  plan.run = [runs](int k, std::uint64_t seed) {
    std::this_thread::sleep_for(std::chrono::microseconds(20 * (runs - k) % 500));
    return RunOutput{std::to_string(k) + ',' + std::to_string(seed) + '\n', {double(k), 1.0}};
  };
  return plan;
}

std::string collect(const BatchPlan& plan, int* status = nullptr) {
  std::string text;
  const int s = runBatch(plan, [&text](std::string_view part) {
    text += part;
    return true;
  });
  if (status) *status = s;
  return text;
}

}  // namespace

TEST(Batch, RowsInRunOrderOnTheirSeedsWhateverTheThreads) {
  std::string expected = "run,seed\n";
  for (int k = 1; k <= 300; ++k)
    expected += std::to_string(k) + ',' + std::to_string(runSeed(5, std::uint64_t(k))) + '\n';
  for (int jobs : {1, 2, 3, 8}) {
    int status = -1;
    EXPECT_EQ(collect(unevenPlan(300, jobs), &status), expected) << jobs << " jobs";
    EXPECT_EQ(status, 0);
  }
}

TEST(Batch, SummaryGivesMeanSdAndStandardErrorBesideTheory) {
  BatchPlan plan = unevenPlan(19, 3);
  plan.summary = true;
  // k = 1..19: mean 10, sd sqrt(19 * 20 / 12) = sqrt(31.666...), se sd / sqrt(19).
  const double sd = std::sqrt(19.0 * 20.0 / 12.0);
  const std::string text = collect(plan);
  const std::string header = "column,runs,mean,sd,se,theory\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  double mean, sdShown, se, theory;
  ASSERT_EQ(std::sscanf(text.c_str() + header.size(), "k,19,%lf,%lf,%lf,%lf", &mean, &sdShown, &se,
                        &theory),
            4)
      << text;
  EXPECT_NEAR(mean, 10, 1e-12);
  EXPECT_NEAR(sdShown, sd, 1e-12);
  EXPECT_NEAR(se, sd / std::sqrt(19.0), 1e-12);
  EXPECT_EQ(theory, 10);
  EXPECT_NE(text.find("\none,19,1,0,0,\n"), std::string::npos) << text;
  // One run has no spread: sd and se stay empty.
  plan.runs = 1;
  EXPECT_NE(collect(plan).find("\nk,1,1,,,10\n"), std::string::npos);
}

TEST(Batch, FailedWriteEndsWithStatusOneAndStopsTheRuns) {
  BatchPlan plan = unevenPlan(5000, 2);
  std::atomic<int> made{0};
  const auto run = plan.run;
  plan.run = [&](int k, std::uint64_t seed) {
    ++made;
    return run(k, seed);
  };
  int writes = 0;
  const int status = runBatch(plan, [&writes](std::string_view) {
    ++writes;
    errno = ENOSPC;
    return writes < 3;  // the header and one block go out, then the disk is full
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(writes, 3);
  EXPECT_LT(made.load(), 5000);
  // A failed header write makes no run at all.
  made = 0;
  EXPECT_EQ(runBatch(plan, [](std::string_view) { return false; }), 1);
  EXPECT_EQ(made.load(), 0);
}

TEST(Batch, AFailingRunIsThrownOnAfterTheThreadsEnd) {
  BatchPlan plan = unevenPlan(100, 3);
  plan.run = [](int k, std::uint64_t) -> RunOutput {
    if (k == 42) throw std::runtime_error("run 42");
    return {"x\n", {}};
  };
  EXPECT_THROW(collect(plan), std::runtime_error);
}

TEST(Batch, NumbersAsCsvShowsThem) {
  EXPECT_EQ(csvNumber(0.1), "0.1");
  EXPECT_EQ(csvNumber(73.62), "73.62");
  EXPECT_EQ(csvNumber(-2.5e-300), "-2.5e-300");
  EXPECT_EQ(csvNumber(100), "100");
  EXPECT_EQ(csvNumber(std::uint64_t(18446744073709551615ull)), "18446744073709551615");
  EXPECT_EQ(csvRow({"a", "", "c"}), "a,,c");
}
