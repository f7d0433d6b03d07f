#include "toolkit/core/bitmap_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "toolkit/core/error.h"
#include "toolkit/core/translate.h"

namespace toolkit {

std::string invalidBitmapMessage() { return translate("toolkit", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です"); }

namespace {

std::string streamReadMessage() { return translate("toolkit", "ｽﾄﾘｰﾑからの読み込みｴﾗｰ"); }

[[noreturn]] void invalid() { throw Error(invalidBitmapMessage()); }

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
std::uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// The file's bytes read in order, as from a file: a read past the end gives
// what there is, a seek past the end stays where it was.
class Reader {
 public:
  explicit Reader(std::string_view bytes)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}
  std::size_t pos() const { return pos_; }
  bool atEnd() const { return pos_ >= size_; }
  void seek(std::int64_t to) {
    if (to >= 0 && std::uint64_t(to) <= size_) pos_ = std::size_t(to);
  }
  // Copies up to n bytes to `out`; returns how many there were.
  std::size_t read(unsigned char* out, std::size_t n) {
    n = std::min(n, size_ - pos_);
    if (n > 0 && out) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return n;
  }
  // One byte into `out`, left as it was at the end of the file.
  bool get(unsigned char& out) { return read(&out, 1) == 1; }
  bool skip() { return read(nullptr, 1) == 1; }
  bool get32(std::uint32_t& out) {
    unsigned char b[4];
    if (read(b, 4) != 4) return false;
    out = le32(b);
    return true;
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The info header's fields the picture depends on.
struct InfoHeader {
  std::uint32_t size = 0;
  std::int32_t width = 0, height = 0;
  int planes = 0, bitCount = 0;
  std::uint32_t compression = 0;
  std::int32_t coloursUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha (header of 108 bytes or more)
};

constexpr std::uint32_t kCoreHeader = 12, kInfoHeader = 40, kOs2Header = 64, kV4Header = 108,
                        kV5Header = 124;

// How many bytes of an info header of the given size are read: an OS/2
// header's fields past the first 40 bytes are not used, and a header of a
// size not known is read as the old 12-byte one.
std::uint32_t headerBytes(std::uint32_t size) {
  if (size == kInfoHeader || size == kOs2Header) return kInfoHeader;
  if (size == kV4Header || size == kV5Header) return size;
  return kCoreHeader;
}
enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// Reads the info header at byte 14; false when the file ends inside it or it
// describes no picture that is decoded.
bool readInfoHeader(std::string_view bytes, InfoHeader& h) {
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n < 18) return false;
  h.size = le32(d + 14);
  if (h.size == kInfoHeader || h.size == kOs2Header || h.size == kV4Header || h.size == kV5Header) {
    if (n < 14 + std::size_t(headerBytes(h.size))) return false;
    h.width = std::int32_t(le32(d + 18));
    h.height = std::int32_t(le32(d + 22));
    h.planes = std::int16_t(le16(d + 26));
    h.bitCount = std::int16_t(le16(d + 28));
    h.compression = le32(d + 30);
    h.coloursUsed = std::int32_t(le32(d + 46));
    if (h.size >= kV4Header)
      for (int i = 0; i < 4; ++i) h.masks[i] = le32(d + 54 + 4 * i);
  } else {
    // Any other size is read as the old 12-byte header, with 16-bit sizes.
    if (n < 26) return false;
    h.width = std::int16_t(le16(d + 18));
    h.height = std::int16_t(le16(d + 20));
    h.planes = std::int16_t(le16(d + 22));
    h.bitCount = std::int16_t(le16(d + 24));
  }
  const int bits = h.bitCount;
  const std::uint32_t comp = h.compression;
  if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) ||
      h.planes != 1 || comp > kBitFields)
    return false;
  if (!(comp == kRgb || (bits == 4 && comp == kRle4) || (bits == 8 && comp == kRle8) ||
        ((bits == 16 || bits == 32) && comp == kBitFields)))
    return false;
  if (h.height == INT32_MIN || h.width <= 0 || h.height == 0 ||
      std::uint64_t(h.width) * std::uint64_t(std::abs(std::int64_t(h.height))) >
          16384ull * 16384ull)
    return false;
  return true;
}

// A colour field of a pixel: shifted down to bit 0 and multiplied up to the
// 0..255 range of a channel (256 / the field's number of values, so that a
// 5-bit field's largest value gives 248); only the channel's low 8 bits count.
struct Field {
  std::uint32_t mask = 0, shift = 0, scale = 1;
  // False for a mask of all 32 bits, whose number of values does not fit.
  bool set(std::uint32_t m) {
    mask = m;
    shift = 0;
    while (m && !(m & 1)) ++shift, m >>= 1;
    if (m + 1 == 0) return false;
    scale = 256 / (m + 1);
    return true;
  }
  std::uint32_t of(std::uint32_t c) const { return ((c & mask) >> shift) * scale; }
};

std::uint32_t argb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Run-length pixels (RLE8, or RLE4 with `nibbles`) into `data`, rows of
// `bpl` bytes, the file's first row last. A run is cut at the end of the
// file's first row, as positions are kept within the picture.
void readRunLength(Reader& in, unsigned char* data, std::int64_t bpl, int w, int h, bool nibbles,
                   bool& failed) {
  int x = 0, y = 0;
  unsigned char* p = data + std::int64_t(h - 1) * bpl;
  const unsigned char* endp = p + w;
  unsigned char b = 0;
  // One byte for a delta's steps, a run's index and a last odd index: where
  // the file ends before one of them, it keeps the byte read into it last.
  unsigned char held = 0;
  while (y < h) {
    if (!in.get(b)) break;
    if (b == 0) {  // escape
      if (!in.get(b) || b == 1) {
        y = h;  // end of picture
      } else if (b == 0) {  // end of line
        x = 0;
        ++y;
        p = data + std::int64_t(h - y - 1) * bpl;
      } else if (b == 2) {  // delta
        in.get(held);
        x += held;
        in.get(held);
        y += held;
        if (unsigned(x) >= unsigned(w)) x = w - 1;
        if (unsigned(y) >= unsigned(h)) y = h - 1;
        p = data + std::int64_t(h - y - 1) * bpl + x;
      } else if (nibbles) {  // absolute, 4 bits
        if (p + b > endp) b = static_cast<unsigned char>(endp - p);
        const int c = b;
        for (int i = c / 2; i-- > 0;) {
          in.get(b);
          *p++ = b >> 4;
          *p++ = b & 0x0F;
        }
        if (c & 1) {
          in.get(held);
          *p++ = held >> 4;
        }
        if ((((c & 3) + 1) & 2) == 2) in.skip();  // word boundary
        x += c;
      } else {  // absolute, 8 bits
        if (p + b > endp) b = static_cast<unsigned char>(endp - p);
        if (in.read(p, b) != b) {
          failed = true;
          return;
        }
        if (b & 1) in.skip();  // word boundary
        x += b;
        p += b;
      }
    } else if (nibbles) {  // a run of two alternating pixels
      if (p + b > endp) b = static_cast<unsigned char>(endp - p);
      const int c = b;
      in.get(b);
      for (int i = c / 2; i-- > 0;) {
        *p++ = b >> 4;
        *p++ = b & 0x0F;
      }
      if (c & 1) *p++ = b >> 4;
      x += c;
    } else {  // a run of one pixel
      if (p + b > endp) b = static_cast<unsigned char>(endp - p);
      in.get(held);
      std::memset(p, held, b);
      x += b;
      p += b;
    }
  }
}

int grey(std::uint32_t c) {
  return (((c >> 16) & 0xFF) * 11 + ((c >> 8) & 0xFF) * 16 + (c & 0xFF) * 5) / 32;
}

// Decodes a file that passed the checks against its size.
Bitmap decodeChecked(std::string_view bytes) {
  InfoHeader bi;
  if (!readInfoHeader(bytes, bi)) invalid();
  Reader in(bytes);
  in.seek(14 + headerBytes(bi.size));
  if (in.atEnd()) invalid();
  const int w = bi.width, nbits = bi.bitCount;
  const int h = std::abs(bi.height);
  const std::uint32_t comp = bi.compression;
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::int64_t datapos = std::int32_t(le32(raw + 10));

  // The colour table or the masks follow the header as its size gives it
  // (a size past 2 GiB, taken as negative, leaves the reading where it is).
  const std::int32_t declaredSize = std::int32_t(bi.size);
  in.seek(14 + std::int64_t(declaredSize));
  std::uint32_t masks[4] = {0, 0, 0, 0};
  const bool bitfields = comp == kBitFields;
  if (declaredSize >= std::int32_t(kV4Header)) {
    std::copy(bi.masks, bi.masks + 4, masks);
  } else if (bitfields && (nbits == 16 || nbits == 32)) {
    for (int i = 0; i < 3; ++i)
      if (!in.get32(masks[i])) invalid();
  }
  const bool transparent = bitfields && masks[3] != 0;

  Bitmap out;
  out.width = w;
  out.height = h;
  int colourCount = 0;
  if (nbits <= 8) {
    colourCount = bi.coloursUsed ? bi.coloursUsed : 1 << nbits;
    if (colourCount < 1 || colourCount > 256) invalid();
    out.kind = nbits == 1 ? Bitmap::Kind::Mono : Bitmap::Kind::Indexed;
  } else {
    out.kind = transparent ? Bitmap::Kind::Argb : Bitmap::Kind::Rgb;
  }

  Field red, green, blue, alpha;
  if (colourCount > 0) {
    out.palette.assign(nbits == 1 ? 2 : 256, 0xFF000000u);
    const std::size_t entry = bi.size == kCoreHeader ? 3 : 4;  // old files: no fourth byte
    for (int i = 0; i < colourCount; ++i) {
      unsigned char rgb[4];
      if (in.read(rgb, entry) != entry) invalid();
      // A 1-bit picture has no use for colours past its first two.
      if (std::size_t(i) < out.palette.size()) out.palette[i] = argb(rgb[2], rgb[1], rgb[0], 0xFF);
      if (in.atEnd()) invalid();  // the pixels cannot follow
    }
  } else if (bitfields && (nbits == 16 || nbits == 32)) {
    if (!red.set(masks[0]) || !green.set(masks[1]) || !blue.set(masks[2]) || !alpha.set(masks[3]))
      invalid();
  } else if (comp == kRgb && (nbits == 24 || nbits == 32)) {
    red.mask = 0xFF0000, red.shift = 16;
    green.mask = 0xFF00, green.shift = 8;
    blue.mask = 0xFF;
  } else if (comp == kRgb && nbits == 16) {  // 5 bits a channel
    red.set(0x7C00);
    green.set(0x03E0);
    blue.set(0x001F);
  }

  if (datapos >= 0 && std::uint64_t(datapos) > in.pos()) in.seek(datapos);

  if (nbits <= 8) {
    // The file's first row is the picture's last; a picture stored top
    // down (negative height) is turned over at the end.
    out.stride = (w + 3) / 4 * 4;
    const std::int64_t bpl = out.stride;
    out.indices.assign(std::size_t(bpl) * h, 0);
    unsigned char* data = out.indices.data();
    if (nbits == 1) {
      const std::size_t rowBytes = std::size_t(w + 31) / 32 * 4;
      std::vector<unsigned char> row(rowBytes);
      const bool swap = colourCount == 2 && grey(out.palette[0]) < grey(out.palette[1]);
      for (int y = h - 1; y >= 0; --y) {
        // A row cut short by the end of the file keeps what it has; the
        // rows after it stay index 0.
        std::fill(row.begin(), row.end(), 0);
        const std::size_t got = in.read(row.data(), rowBytes);
        for (int x = 0; x < w; ++x) data[y * bpl + x] = (row[x / 8] >> (7 - x % 8)) & 1;
        if (got != rowBytes) break;
      }
      // A palette whose first colour is the lighter is turned round, so that
      // index 0 is the dark one: the colours stay where they are.
      if (swap) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) data[y * bpl + x] ^= 1;
        std::swap(out.palette[0], out.palette[1]);
      }
    } else if (comp == kRle4 || comp == kRle8) {
      bool failed = false;
      readRunLength(in, data, bpl, w, h, comp == kRle4, failed);
      if (failed) invalid();
    } else if (nbits == 4) {
      const std::size_t rowBytes = std::size_t(w + 7) / 8 * 4;
      std::vector<unsigned char> row(rowBytes);
      for (int y = h - 1; y >= 0; --y) {
        if (in.read(row.data(), rowBytes) != rowBytes) break;
        unsigned char* p = data + y * bpl;
        for (int x = 0; x < w; ++x) p[x] = x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
      }
    } else {
      for (int y = h - 1; y >= 0; --y)
        if (in.read(data + y * bpl, std::size_t(bpl)) != std::size_t(bpl)) break;
    }
    if (bi.height < 0) {
      for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(data + y * bpl, data + (y + 1) * bpl, data + (h - 1 - y) * bpl);
    }
  } else {
    out.colours.assign(std::size_t(w) * h, transparent ? 0u : 0xFF000000u);
    const std::size_t rowBytes = (std::size_t(w) * nbits + 31) / 32 * 4;
    std::vector<unsigned char> row(rowBytes);
    const int step = nbits / 8;
    for (int y = h - 1; y >= 0; --y) {
      if (in.read(row.data(), rowBytes) != rowBytes) break;
      std::uint32_t* p = out.colours.data() + std::size_t(y) * w;
      const unsigned char* b = row.data();
      for (int x = 0; x < w; ++x, b += step) {
        std::uint32_t c = b[0] | b[1] << 8;
        if (nbits > 16) c |= b[2] << 16;
        if (nbits > 24) c |= std::uint32_t(b[3]) << 24;
        p[x] = argb(red.of(c), green.of(c), blue.of(c), transparent ? alpha.of(c) : 0xFF);
      }
    }
    if (bi.height < 0) {
      std::uint32_t* rows = out.colours.data();
      for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rows + std::size_t(y) * w, rows + std::size_t(y + 1) * w,
                         rows + std::size_t(h - 1 - y) * w);
    }
  }
  return out;
}

}  // namespace

void checkBitmapHeader(std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() < 14) throw Error(streamReadMessage());
  if (std::int64_t(bytes.size()) > kBitmapFileLimit) invalid();
  if (bytes[0] != 'B' || bytes[1] != 'M') invalid();
  // Size of the picture from the info header, checked before anything is allocated.
  if (bytes.size() < 26) invalid();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::int64_t size = std::int64_t(bytes.size());
  const std::uint32_t headerSize = le32(data + 14);
  std::int64_t w = 0, h = 0;
  if (headerSize == kCoreHeader) {
    w = le16(data + 18);
    h = le16(data + 20);
  } else if (headerSize >= kInfoHeader) {
    w = std::int32_t(le32(data + 18));
    h = std::int32_t(le32(data + 22));
  } else {
    invalid();
  }
  if (w <= 0 || h == 0 || h == INT32_MIN) invalid();
  // The pixel data must be able to give the picture it claims, before any
  // of it is allocated: an uncompressed bitmap holds all its rows, a
  // run-length one at most 255 pixels for every two bytes.
  const std::uint32_t bitCount = headerSize == kCoreHeader ? le16(data + 24)
                                 : size >= 30             ? le16(data + 28)
                                                          : 0;
  const std::uint32_t compression = headerSize >= kInfoHeader && size >= 34 ? le32(data + 30) : 0;
  const std::int64_t offset = le32(data + 10);
  const std::int64_t dataStart = std::max<std::int64_t>(offset, 14 + std::int64_t(headerSize));
  const std::int64_t available = std::max<std::int64_t>(0, size - dataStart);
  const std::int64_t pixels = w * std::abs(h);
  if (compression == kRle8 || compression == kRle4) {
    if (pixels > available / 2 * 255) throw Error(streamReadMessage());
  } else if (bitCount >= 1 && bitCount <= 32 &&
             (compression == kRgb || compression == kBitFields || compression == 6)) {
    const std::int64_t rowBytes = (w * bitCount + 31) / 32 * 4;
    if (rowBytes > available / std::abs(h)) throw Error(streamReadMessage());  // no overflow
  }
  if (pixels > kBitmapPixelLimit) invalid();
}

Bitmap decodeBitmap(std::string_view bytes) {
  if (bytes.empty()) return Bitmap();
  checkBitmapHeader(bytes);
  return decodeChecked(bytes);
}

std::uint32_t Bitmap::pixel(int x, int y) const {
  if (indexed()) return palette[indices[std::size_t(y) * stride + x]];
  return colours[std::size_t(y) * width + x];
}

std::vector<std::uint8_t> Bitmap::rgba() const {
  std::vector<std::uint8_t> out(std::size_t(width) * height * 4);
  std::uint8_t* o = out.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, y);
      *o++ = std::uint8_t(c >> 16);
      *o++ = std::uint8_t(c >> 8);
      *o++ = std::uint8_t(c);
      *o++ = std::uint8_t(c >> 24);
    }
  return out;
}

}  // namespace toolkit
