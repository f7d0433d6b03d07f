/*
 * Keeps the surfaces a page shows in a table indexed by picture number, each with a changed flag
 * that its onChange sets and shellPictureRgba clears. The script polls shellPictureChanged, then
 * takes pixels through rgbaBytes, whose one buffer the next call overwrites.
 */
#include "toolkit/web/shown.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <vector>

namespace toolkit::web {
namespace {

struct Shown {
  Surface* surface = nullptr;
  bool changed = true;
};
std::vector<Shown> shown;
std::vector<std::uint8_t> rgba;
std::string keptText;

// at() throws for an index past the table; a negative index casts to a huge size and throws too.
Shown& picture(int index) { return shown.at(static_cast<std::size_t>(index)); }

}  // namespace

void showSurface(int index, Surface& surface) {
  if (index < 0) return;
  if (shown.size() <= static_cast<std::size_t>(index)) shown.resize(static_cast<std::size_t>(index) + 1);
  Shown& s = picture(index);
  s.surface = &surface;
  s.changed = true;
  // Captures the index, not a reference to the entry, since a later resize for a higher index may
  // move entries.
  surface.onChange = [index](const Rect&) { picture(index).changed = true; };
}

const std::uint8_t* rgbaBytes(std::span<const std::uint32_t> pixels) {
  rgba.resize(pixels.size() * 4);
  std::uint8_t* out = rgba.data();
  for (std::uint32_t p : pixels) {
    // A pixel 0xFF112233 gives the bytes 0x11, 0x22, 0x33, then alpha is always 255.
    out[0] = static_cast<std::uint8_t>(p >> 16);
    out[1] = static_cast<std::uint8_t>(p >> 8);
    out[2] = static_cast<std::uint8_t>(p);
    out[3] = 255;
    out += 4;
  }
  return rgba.data();
}

const char* keepText(std::string text) {
  keptText = std::move(text);
  return keptText.c_str();
}

}  // namespace toolkit::web

using toolkit::web::picture;

extern "C" {

EMSCRIPTEN_KEEPALIVE int shellPictureWidth(int index) { return picture(index).surface->width(); }
EMSCRIPTEN_KEEPALIVE int shellPictureHeight(int index) { return picture(index).surface->height(); }
// Whether the picture has been drawn on since its pixels were last taken.
EMSCRIPTEN_KEEPALIVE int shellPictureChanged(int index) { return picture(index).changed ? 1 : 0; }
// The picture's pixels as RGBA bytes, for an ImageData; it counts as shown.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* shellPictureRgba(int index) {
  auto& s = picture(index);
  // Cleared as the pixels are taken, so any drawing after this call marks the picture changed
  // again.
  s.changed = false;
  const auto* surface = s.surface;
  return toolkit::web::rgbaBytes(
      {surface->pixels(), static_cast<std::size_t>(surface->width() * surface->height())});
}

}  // extern "C"
