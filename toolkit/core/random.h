#pragma once
// The programs' random source: pcg64_fast, started from a run seed, giving
// uniform reals in [0, 1) from 53 random bits and uniform integers in [0, k)
// without modulo bias. ScriptedSource replays fixed draws for tests.
//
// Run seeds: every run draws from the stream of one seed. The seed is spread
// over the generator's whole 128-bit state by SplitMix64, so seeds that differ
// in any bit start unrelated streams. The seeds the programs use and show lie
// in 0 .. MaxSeed (15 digits, which a spreadsheet keeps whole), so that any
// seed shown can be given back. A run's seed comes from the clock, or, for
// reproducible runs, from a master seed S and the run's number k: run 1 is S
// itself, run k the seed k - 1 places after S in a fixed shuffled order of all
// seeds. So the seed of run k, given as a master seed, starts with run k and
// goes on with run k + 1, k + 2, ... of S.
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

// The largest seed: seeds are 0 .. MaxSeed.
inline constexpr std::uint64_t MaxSeed = 999'999'999'999'999ull;

namespace seed_order {

// A fixed pseudo-random permutation of the seeds 0 .. MaxSeed: a six-round
// Feistel network on 50 bits (2^50 > MaxSeed + 1), walked again from any value
// above MaxSeed until it falls inside, which keeps it a permutation of the seeds.
inline constexpr int HalfBits = 25;
inline constexpr std::uint64_t HalfMask = (1ull << HalfBits) - 1;
inline constexpr std::uint64_t RoundKeys[6] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                                               0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull,
                                               0x452821E638D01377ull, 0xBE5466CF34E90C6Cull};

constexpr std::uint64_t mix(std::uint64_t half, std::uint64_t key) {
  std::uint64_t state = half ^ key;
  std::uint64_t z = state + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return (z ^ (z >> 31)) & HalfMask;
}

constexpr std::uint64_t encipher(std::uint64_t x) {
  std::uint64_t left = x >> HalfBits, right = x & HalfMask;
  for (std::uint64_t key : RoundKeys) {
    const std::uint64_t next = left ^ mix(right, key);
    left = right;
    right = next;
  }
  return left << HalfBits | right;
}

constexpr std::uint64_t decipher(std::uint64_t x) {
  std::uint64_t left = x >> HalfBits, right = x & HalfMask;
  for (int r = 5; r >= 0; --r) {
    const std::uint64_t previous = right ^ mix(left, RoundKeys[r]);
    right = left;
    left = previous;
  }
  return left << HalfBits | right;
}

// The seed at place i (0 .. MaxSeed) of the order, and the place of seed s.
constexpr std::uint64_t seedAt(std::uint64_t i) {
  do i = encipher(i);
  while (i > MaxSeed);
  return i;
}
constexpr std::uint64_t placeOf(std::uint64_t s) {
  do s = decipher(s);
  while (s > MaxSeed);
  return s;
}

}  // namespace seed_order

// The seed of run k (k = 1, 2, ...) of a series started with master seed S
// (0 .. MaxSeed; a larger S counts as S modulo MaxSeed + 1): S itself for
// run 1, the seed k - 1 places further in the fixed order for run k. The
// seeds of runs 1 .. MaxSeed + 1 of a series are all different.
// A window started with --seed S and run k of a batch with --seed S both use it.
constexpr std::uint64_t runSeed(std::uint64_t masterSeed, std::uint64_t k) {
  constexpr std::uint64_t Count = MaxSeed + 1;
  const std::uint64_t s = masterSeed % Count;
  if (k <= 1) return s;
  const std::uint64_t place = (seed_order::placeOf(s) + (k - 1) % Count) % Count;
  return seed_order::seedAt(place);
}

// A seed from 64 random bits, spread evenly over 0 .. MaxSeed.
constexpr std::uint64_t seedFromBits(std::uint64_t bits) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(bits) * (MaxSeed + 1)) >> 64);
}

// The seed of a run's second stream, for what only a display draws (the
// bursts of a battle's hits): one SplitMix64 step from the run seed xored with
// a fixed constant. Nothing a run computes draws from it, so a seed gives the
// same run with a display or without one (in the batch, which never draws
// it), and the display of a seed is the same every time. Its streams start
// apart from those of the run seeds (the run's starts from the SplitMix64
// steps of the seed itself).
constexpr std::uint64_t displaySeed(std::uint64_t runSeed) {
  std::uint64_t state = runSeed ^ 0x6A09E667F3BCC909ull;
  return splitMix64(state);
}

// A fresh seed (0 .. MaxSeed) from the time of day (nanoseconds), mixed with
// a counter so that two seeds taken in the same clock tick still differ.
inline std::uint64_t clockSeed() {
  static std::atomic<std::uint64_t> calls{0};
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::uint64_t state = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  state ^= ++calls * 0xD1B54A32D192ED03ull;
  return seedFromBits(splitMix64(state));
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
