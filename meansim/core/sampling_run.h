#pragma once
// The sampling run: R samples of n values each from a population of five
// values, every sample mean counted into one of 20 classes of width 5.
// The run knows nothing of the screen: it reaches it through SamplingHooks.
#include <array>
#include <cmath>
#include <cstddef>

namespace meansim {

// A population: value v(k) = 25 (k - 1) with probability P(k), k = 1..5.
using Population = std::array<double, 5>;
// The population the window shows and every run draws from unless told otherwise.
inline constexpr Population PopulationTable = {0.4, 0.2, 0.1, 0.1, 0.2};
inline constexpr int ClassCount = 20;
constexpr double populationValue(int k) { return 25.0 * (k - 1); }

// The sample sizes by item: the SampleSize group's four in its order (items
// 0..3), then the small ones that only the Population menu offers. An item
// names the same size wherever it is kept, whatever sizes come after it.
inline constexpr std::array<int, 7> SampleSizes = {10, 30, 50, 100, 1, 2, 5};
inline constexpr int SampleSizeGroupItems = 4;
// The same sizes from the smallest up, as menus, links and messages list them.
inline constexpr std::array<int, 7> SampleSizesInOrder = {1, 2, 5, 10, 30, 50, 100};
// The repetition counts of the "# Repetition" group, by item.
inline constexpr std::array<int, 4> RepetitionCounts = {100, 500, 1000, 2000};

// The item of a sample size or a repetition count, or -1 when there is none.
template <std::size_t N>
constexpr int itemOf(const std::array<int, N>& items, long long value) {
  for (std::size_t i = 0; i < N; ++i)
    if (items[i] == value) return static_cast<int>(i);
  return -1;
}
static_assert([] {
  for (std::size_t i = 0; i < SampleSizesInOrder.size(); ++i)
    if (itemOf(SampleSizes, SampleSizesInOrder[i]) < 0 ||
        (i > 0 && SampleSizesInOrder[i - 1] >= SampleSizesInOrder[i]))
      return false;
  return SampleSizes.size() == SampleSizesInOrder.size();
}(), "SampleSizesInOrder lists every sample size once, from the smallest up");

using Frequencies = std::array<double, 5>;
using ClassCounts = std::array<int, ClassCount>;

class SamplingHooks {
 public:
  virtual ~SamplingHooks() = default;
  virtual void showSamplesDrawn(int /*samplesDrawn*/) {}
  virtual void drawSampleChart(const Frequencies& /*frequencies*/) {}
  virtual void drawMeanDistribution(const ClassCounts& /*counts*/, int /*samplesDrawn*/,
                                    double /*mean*/, double /*standardError*/) {}
  virtual void drawNormalCurve(double /*mean*/, double /*standardError*/) {}
  // Every sample's mean, as soon as it is classified.
  virtual void sampleMeanTaken(double /*mean*/) {}
  // The end of a sample's step: drawn, its mean classified and, every 20
  // samples, the distribution drawn. What the screen shows agrees here.
  virtual void sampleEnded(int /*samplesDrawn*/) {}
  virtual void reportEnd() {}
};

// Class 1..20 of a sample mean: 5 (c - 1) <= m < 5 c, class 20 from 95 up,
// 100 included; a mean on a boundary belongs to the upper class.
inline int meanClass(double m) {
  int c = static_cast<int>(m / 5.0) + 1;  // integer part, truncated toward zero
  if (c < 1) c = 1;
  if (c > ClassCount) c = ClassCount;
  return c;
}

// The running sums of the population probabilities, added up in table order,
// exactly as the cumulative search forms them.
inline std::array<double, 5> cumulativeSums(const Population& population = PopulationTable) {
  std::array<double, 5> sums{};
  double sum = 0;
  for (int k = 0; k < 5; ++k) sums[k] = sum += population[k];
  return sums;
}

// Entry 1..5 that a uniform u in [0, 1) draws: the first k whose running sum
// reaches u. Counting the sums that lie below u gives the same entry without
// a branch that the processor would have to guess.
inline int drawnEntry(double u, const std::array<double, 5>& sums) {
  return 1 + (sums[0] < u) + (sums[1] < u) + (sums[2] < u) + (sums[3] < u);
}

template <class Source>
class SamplingRun {
 public:
  SamplingRun(Source& source, SamplingHooks& hooks, const Population& population = PopulationTable)
      : source_(source), hooks_(hooks), population_(population), sums_(cumulativeSums(population)) {}

  int sampleSize = 0;
  int repetitionCount = 0;
  bool finished = false;
  int samplesDrawn = 0;
  ClassCounts meanClassCounts{};
  double populationMean = 0;
  double standardError = 0;
  double sampleMean = 0;

  // One whole run for a sample size's and a repetition count's items.
  void execute(int sampleSizeItem, int repetitionItem) {
    begin(sampleSizeItem, repetitionItem);
    while (step()) {
    }
    finish();
  }

  // A run taken a step at a time: begin, one sample per step (false once the
  // run has taken its last), finish; whoever drives it, the same draws and
  // hook calls in the same order.
  void begin(int sampleSizeItem, int repetitionItem) { prepareRun(sampleSizeItem, repetitionItem); }
  bool step() {
    sampleMean = takeSample();
    classifyMean(sampleMean);
    hooks_.sampleMeanTaken(sampleMean);
    if (samplesDrawn % 20 == 0)
      hooks_.drawMeanDistribution(meanClassCounts, samplesDrawn, populationMean, standardError);
    hooks_.sampleEnded(samplesDrawn);
    checkFinished();
    return !finished;
  }
  void finish() {
    hooks_.drawNormalCurve(populationMean, standardError);
    reportEnd();
  }

  void prepareRun(int sampleSizeItem, int repetitionItem) {
    sampleSize = SampleSizes.at(static_cast<size_t>(sampleSizeItem));
    repetitionCount = RepetitionCounts.at(static_cast<size_t>(repetitionItem));
    source_.reseed();
    finished = false;
    samplesDrawn = 0;
    meanClassCounts.fill(0);
    populationMean = 0;
    for (int k = 1; k <= 5; ++k) populationMean += population_[k - 1] * populationValue(k);
    double variance = 0;
    for (int k = 1; k <= 5; ++k) {
      const double d = populationValue(k) - populationMean;
      variance += population_[k - 1] * d * d;
    }
    standardError = std::sqrt(variance / sampleSize);
    hooks_.drawNormalCurve(populationMean, standardError);
  }

  double takeSample() {
    ++samplesDrawn;
    hooks_.showSamplesDrawn(samplesDrawn);
    std::array<int, 6> counts{};  // index 1..5
    const auto sums = sums_;
    for (int i = 0; i < sampleSize; ++i) ++counts[drawnEntry(source_.real(), sums)];
    Frequencies frequencies{};
    for (int k = 1; k <= 5; ++k) frequencies[k - 1] = static_cast<double>(counts[k]) / sampleSize;
    hooks_.drawSampleChart(frequencies);
    // Formed from the counts, so that a mean on a class boundary comes out exact.
    int steps = 0;
    for (int k = 1; k <= 5; ++k) steps += (k - 1) * counts[k];
    return 25.0 * steps / sampleSize;
  }

  void classifyMean(double m) { ++meanClassCounts[static_cast<size_t>(meanClass(m) - 1)]; }

  void checkFinished() {
    if (samplesDrawn >= repetitionCount) finished = true;
  }

  void reportEnd() { hooks_.reportEnd(); }

 private:
  Source& source_;
  SamplingHooks& hooks_;
  Population population_;
  std::array<double, 5> sums_;
};

}  // namespace meansim
