#pragma once
// A fixed stream of draws and a checksum of what a run gives, so that a test
// can pin a run's results bit for bit: the same draws must give the same
// numbers on every build (no fused multiply-add, no other reordering).
#include <cstdint>
#include <cstring>
#include <type_traits>

// SplitMix64 from a fixed start; every reseed starts the stream again.
class FixedSource {
 public:
  explicit FixedSource(std::uint64_t start) : start_(start), state_(start) {}
  void reseed() { state_ = start_; }
  double real() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  int integer(int k) {
    return static_cast<int>((next() >> 32) * static_cast<std::uint64_t>(k) >> 32);
  }

 private:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t start_;
  std::uint64_t state_;
};

// FNV-1a over the bytes of the values added (doubles by their bits).
class Checksum {
 public:
  template <class T>
  Checksum& add(const T& value) {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001B3ull;
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};
