#pragma once
// Windows bitmap files ("BM") for a picture control, decoded without any
// window library: every check of the header, the limits, and the pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Largest bitmap file taken, and largest picture (width x height), so that a
// hostile header cannot make the program allocate without bound.
inline constexpr std::int64_t kBitmapFileLimit = 256 * 1024 * 1024;
inline constexpr std::int64_t kBitmapPixelLimit = 32 * 1024 * 1024;

// A decoded picture. A file of 1, 4 or 8 bits a pixel gives a palette and an
// index per pixel; one of 16, 24 or 32 bits gives colours. Rows run top first.
struct Bitmap {
  enum class Kind { Empty, Mono, Indexed, Rgb, Argb };
  Kind kind = Kind::Empty;
  int width = 0;
  int height = 0;
  // Mono: 2 colours; Indexed: 256 (a file's shorter palette is filled up
  // with black). Colours are 0xAARRGGBB.
  std::vector<std::uint32_t> palette;
  // Mono and Indexed: one index a pixel, rows of `stride` bytes (the width
  // rounded up to a multiple of 4).
  std::vector<std::uint8_t> indices;
  int stride = 0;
  // Rgb (alpha always 0xFF) and Argb: one 0xAARRGGBB a pixel, `width` a row.
  std::vector<std::uint32_t> colours;

  bool isEmpty() const { return kind == Kind::Empty; }
  bool indexed() const { return kind == Kind::Mono || kind == Kind::Indexed; }
  // The colour of a pixel, 0xAARRGGBB.
  std::uint32_t pixel(int x, int y) const;
  // The pixels as R, G, B, A bytes, rows top first (an ImageData's layout).
  std::vector<std::uint8_t> rgba() const;
};

// Decodes a bitmap file's bytes. Empty bytes give the empty picture.
// Throws Error: the stream read error for a file shorter than a bitmap file
// header (14 bytes) or whose header claims more pixels than its bytes can
// hold, the invalid-bitmap error for anything else that is not a bitmap the
// control shows (past the file or pixel limit, a broken header).
Bitmap decodeBitmap(std::string_view bytes);

// The checks of decodeBitmap that need only the file's size and headers,
// made before anything is allocated: throws their Error (the stream read
// error, or the invalid-bitmap error), else returns. Past them, a file can
// still be refused as an invalid bitmap while its pixels are read.
void checkBitmapHeader(std::string_view bytes);

// The error for a file past kBitmapFileLimit, known before it is read.
std::string invalidBitmapMessage();

}  // namespace toolkit
