#pragma once
// The programs' random source: pcg64_fast, started from a 64-bit run seed,
// giving uniform reals in [0, 1) from 53 random bits and uniform integers in
// [0, k) without modulo bias. ScriptedSource replays fixed draws for tests.
//
// Run seeds: every run draws from the stream of one 64-bit seed. The seed is
// spread over the generator's whole 128-bit state by SplitMix64, so seeds that
// differ in any bit start unrelated streams. A run's seed comes from the clock,
// or, for reproducible runs, from a master seed S and the run's number k.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <pcg_random.hpp>
#include <stdexcept>
#include <string>

namespace toolkit {

// One step of SplitMix64: advances `state` and returns its next output.
constexpr std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The seed of run k (k = 1, 2, ...) of a series started with master seed S:
// output k of SplitMix64 started at S. Different k give different seeds.
// A window started with --seed S and run k of a batch with --seed S both use it.
constexpr std::uint64_t runSeed(std::uint64_t masterSeed, std::uint64_t k) {
  std::uint64_t state = masterSeed + (k - 1) * 0x9E3779B97F4A7C15ull;
  return splitMix64(state);
}

// A fresh seed from the time of day (nanoseconds), mixed with a counter so
// that two seeds taken in the same clock tick still differ.
inline std::uint64_t clockSeed() {
  static std::atomic<std::uint64_t> calls{0};
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::uint64_t state = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  state ^= ++calls * 0xD1B54A32D192ED03ull;
  return splitMix64(state);
}

// Where a window's run seeds come from: the clock for every run, or, with a
// master seed, runSeed(S, k) for its run k.
class RunSeeds {
 public:
  RunSeeds() = default;
  explicit RunSeeds(std::uint64_t masterSeed) : master_(masterSeed) {}

  std::optional<std::uint64_t> masterSeed() const { return master_; }
  // The seed of run k (1, 2, ...).
  std::uint64_t seedOfRun(std::uint64_t k) const {
    return master_ ? runSeed(*master_, k) : clockSeed();
  }

 private:
  std::optional<std::uint64_t> master_;
};

class UniformSource {
 public:
  // Without a seed, every reseed takes a fresh seed from the clock.
  UniformSource() { seed(clockSeed()); }
  explicit UniformSource(std::uint64_t seed) { this->seed(seed); }
  // A source for one run on run seed s: the run's first reseed starts s's stream.
  static UniformSource forRun(std::uint64_t s) {
    UniformSource source(s);
    source.seedNextRun(s);
    return source;
  }

  // The start of a run: the stream of the seed given to seedNextRun, if one
  // is waiting, else of a fresh seed from the clock.
  void reseed() {
    const std::uint64_t s = nextRunSeed_ ? *nextRunSeed_ : clockSeed();
    nextRunSeed_.reset();
    seed(s);
    ++runsStarted_;
  }
  void seedNextRun(std::uint64_t s) { nextRunSeed_ = s; }

  // Starts the stream of run seed s now.
  void seed(std::uint64_t s) {
    seed_ = s;
    std::uint64_t state = s;
    const std::uint64_t high = splitMix64(state);
    const std::uint64_t low = splitMix64(state);
    gen_.seed(pcg_extras::pcg128_t(high) << 64 | low);
  }

  // The seed of the stream drawn from now, and how many runs (reseeds) have started.
  std::uint64_t currentSeed() const { return seed_; }
  int runsStarted() const { return runsStarted_; }

  // Uniform real, 0 <= u < 1.
  double real() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

  // Uniform integer in [0, k), k >= 1 (Lemire's multiply-and-reject).
  int integer(int k) {
    const auto bound = static_cast<std::uint64_t>(k);
    std::uint64_t x = gen_();
    unsigned __int128 m = static_cast<unsigned __int128>(x) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
      const std::uint64_t threshold = (0 - bound) % bound;
      while (low < threshold) {
        x = gen_();
        m = static_cast<unsigned __int128>(x) * bound;
        low = static_cast<std::uint64_t>(m);
      }
    }
    return static_cast<int>(m >> 64);
  }

 private:
  pcg64_fast gen_;
  std::uint64_t seed_ = 0;
  std::optional<std::uint64_t> nextRunSeed_;
  int runsStarted_ = 0;
};

// Draws given in advance, in order. A draw of the wrong kind or past the end
// of the script throws, so a test learns when the order of draws changes.
class ScriptedSource {
 public:
  struct Draw {
    enum Kind { Real, Integer } kind;
    double value;
  };

  ScriptedSource& addReal(double u) { script_.push_back({Draw::Real, u}); return *this; }
  ScriptedSource& addInteger(int v) { script_.push_back({Draw::Integer, double(v)}); return *this; }

  void reseed() { ++reseeds_; }
  double real() { return take(Draw::Real, 0); }
  int integer(int k) {
    const int v = static_cast<int>(take(Draw::Integer, k));
    if (v < 0 || v >= k)
      throw std::logic_error("scripted integer " + std::to_string(v) + " outside [0, " +
                             std::to_string(k) + ")");
    return v;
  }

  int reseeds() const { return reseeds_; }
  std::size_t remaining() const { return script_.size(); }
  std::size_t taken() const { return taken_; }
  // Bound of every integer draw, in order.
  const std::deque<int>& bounds() const { return bounds_; }

 private:
  double take(Draw::Kind kind, int bound) {
    if (script_.empty()) throw std::logic_error("scripted source exhausted after " +
                                                std::to_string(taken_) + " draws");
    const Draw d = script_.front();
    if (d.kind != kind)
      throw std::logic_error("draw " + std::to_string(taken_ + 1) + " expected " +
                             (d.kind == Draw::Real ? "a real" : "an integer"));
    script_.pop_front();
    ++taken_;
    if (kind == Draw::Integer) bounds_.push_back(bound);
    return d.value;
  }

  std::deque<Draw> script_;
  std::deque<int> bounds_;
  std::size_t taken_ = 0;
  int reseeds_ = 0;
};

}  // namespace toolkit
