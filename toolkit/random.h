#pragma once
// The programs' random source: pcg64_fast, reseeded from the clock, giving
// uniform reals in [0, 1) from 53 random bits and uniform integers in [0, k)
// without modulo bias. ScriptedSource replays fixed draws for tests.
#include <chrono>
#include <cstdint>
#include <deque>
#include <pcg_random.hpp>
#include <stdexcept>
#include <string>

namespace toolkit {

class UniformSource {
 public:
  UniformSource() { reseed(); }
  explicit UniformSource(std::uint64_t seed) : gen_(seed) {}

  // New sequence from the time of day (nanoseconds), mixed with a counter so
  // that two reseeds in the same clock tick still differ.
  void reseed() {
    static std::uint64_t calls = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    gen_.seed(pcg_extras::pcg128_t(ns) << 64 | (++calls * 0x9E3779B97F4A7C15ull));
  }
  void seed(std::uint64_t s) { gen_.seed(s); }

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

// The program's one random source, which every run reseeds from the clock.
inline UniformSource& programSource() {
  static UniformSource source;
  return source;
}

}  // namespace toolkit
