/*
 * Encodes an Image as the bytes of a PNG file, with no compression library. encode_png checks the
 * image, then appends the signature and three chunks to one buffer. put_chunk gives each chunk its
 * length and checksum, and zlib_stored wraps the pixel rows for IDAT. There are two different
 * sums: crc32 covers a chunk, while Adler-32 covers the raw rows inside the zlib stream.
 */
#include "tools/pixelart/png_writer.hpp"

#include <array>
#include <string_view>

#include "tools/common/tool_error.hpp"

namespace torvund::pixelart {
namespace {

// Entry n is the result of eight bitwise steps on n, so crc32 needs one lookup per byte. For n =
// 128, seven shifts leave 1 and the eighth step gives 0xedb88320.
std::array<std::uint32_t, 256> make_crc_table() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

// Inverting on entry and on return lets a call carry on from an earlier one when its result is
// passed as crc.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = make_crc_table();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, the order that PNG fields and the Adler-32 sum at the end of a zlib stream
// both use.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  const std::size_t start = out.size();
  for (char c : type) out.push_back(static_cast<std::uint8_t>(c));
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks (each at most 65535 bytes) and the Adler-32 sum.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z;
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  z.push_back(0x78);  // deflate, 32 KiB window
  z.push_back(0x01);  // no preset dictionary, fastest; 0x7801 is a multiple of 31
  std::size_t pos = 0;
  // The body runs at least once, so empty input still gets the final block a stream must have.
  // 70000 bytes become blocks of 65535 and 4465.
  do {
    const std::size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    // Stored blocks give their length low byte first, the reverse of put_u32, followed by its
    // complement.
    z.push_back(static_cast<std::uint8_t>(n & 0xffu));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xffu));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xffu));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Reducing at each step keeps both sums below 65521, so each fits its 16 bits. A single byte 97
  // gives a = 98 and b = 98.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  put_u32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Image& image) {
  // The fields of Image can be changed separately, and the loops below would read outside pixels
  // if its size did not match.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    throw tools::ToolError("cannot write a PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                           " pixels");
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

  std::vector<std::uint8_t> ihdr;
  put_u32(ihdr, static_cast<std::uint32_t>(image.width));
  put_u32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  put_chunk(out, "IHDR", ihdr);

  std::vector<std::uint8_t> raw;
  // Each row is a filter byte and four bytes per pixel: a 4x2 image takes 2 * (1 + 16) = 34 bytes.
  raw.reserve(static_cast<std::size_t>(image.height) * (1 + static_cast<std::size_t>(image.width) * 4));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.at(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  put_chunk(out, "IDAT", zlib_stored(raw));
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace torvund::pixelart
