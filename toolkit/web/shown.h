#pragma once
// What a page's script takes from the module: the pictures the page shows
// (the core's surfaces, numbered as the page numbers its canvases), as RGBA
// bytes for an ImageData, with whether each has been drawn on since it was
// last taken; and texts the script reads after the call that made them.
#include <cstdint>
#include <span>
#include <string>

#include "toolkit/core/surface.h"

namespace toolkit::web {

// The page shows `surface` as its picture number `index`: from now on every
// drawing on it marks it changed (its onChange is the shell's).
void showSurface(int index, Surface& surface);

// 0xFFRRGGBB pixels as RGBA bytes, in a buffer of the module's that the next
// call reuses.
const std::uint8_t* rgbaBytes(std::span<const std::uint32_t> pixels);

// A text kept for the script to read (UTF8ToString) until the next one.
const char* keepText(std::string text);

}  // namespace toolkit::web
