// Writes the program's sound file: a short gunshot as 16-bit mono PCM WAVE,
// a noise burst with a sharp attack and a fast decay over a low thump. The
// noise comes from a fixed generator, so every build writes the same file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v & 0xFF), char(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
  out.write(b, 4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.WAV\n", argv[0]);
    return 2;
  }
  constexpr std::uint32_t rate = 22050;
  constexpr std::uint32_t count = rate * 3 / 10;  // 0.3 s
  std::vector<std::int16_t> samples(count);
  std::uint32_t state = 0x2545F491u;
  double low = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const double noise = (double(state >> 8) / double(1u << 24)) * 2 - 1;
    const double t = double(i) / rate;
    low += 0.08 * (noise - low);  // low-passed noise gives the body of the bang
    const double attack = std::min(1.0, t / 0.002);
    const double crack = noise * std::exp(-t / 0.015);
    const double body = low * 2.5 * std::exp(-t / 0.07);
    const double thump = std::sin(2 * M_PI * 70 * t) * 0.5 * std::exp(-t / 0.05);
    double v = attack * (0.5 * crack + body + thump);
    v = std::max(-1.0, std::min(1.0, v));
    samples[i] = static_cast<std::int16_t>(std::lround(v * 30000));
  }
  std::ofstream out(argv[1], std::ios::binary);
  const std::uint32_t dataBytes = count * 2;
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(out, 16);
  put16(out, 1);         // PCM
  put16(out, 1);         // mono
  put32(out, rate);
  put32(out, rate * 2);  // bytes per second
  put16(out, 2);         // bytes per sample frame
  put16(out, 16);        // bits per sample
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
