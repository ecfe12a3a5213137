/*
 * Turns the "data" member of a tile layer into a flat list of 32-bit cell values. read_tile_data
 * first turns away the forms it cannot read, then takes the number list or the base64 path by
 * "encoding". Both paths compare the amount of data with width x height before filling the result,
 * so a caller gets exactly one value for each cell. Bad input leaves through `place`, while
 * decode_base64 knows nothing of maps and reports by its return value.
 */
#include "platform/content/tiled/tile_data.hpp"

#include <string>

namespace torvund {

bool decode_base64(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  // Four characters carry three bytes. This is a capacity hint; an unpadded tail may still make
  // the vector grow.
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  std::size_t padding = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    int v = -1;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else if (ch == '=') {
      ++padding;
      continue;
    }
    if (v < 0 || padding > 0) return false;  // padding only at the end
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<std::uint8_t>(bits >> 16));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
      out.push_back(static_cast<std::uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // One leftover character holds 6 bits, which is less than a byte.
  if (count == 1 || padding > 2) return false;
  // Two leftover characters hold 12 bits, the byte on top: "QQ" is 16 and 16, so bits is 1040 and
  // 1040 >> 4 is 65.
  if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
  if (count == 3) {
    out.push_back(static_cast<std::uint8_t>(bits >> 10));
    out.push_back(static_cast<std::uint8_t>(bits >> 2));
  }
  return true;
}

std::vector<std::uint32_t> read_tile_data(const Json& layer, int width, int height, const MapPlace& place) {
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (layer.contains("chunks") && !layer.contains("data"))
    place.fail("tile data in chunks (an infinite map) is not read; turn off Map > Map Properties > Infinite");
  if (!layer.contains("data")) place.fail("'data': missing");
  const std::string compression =
      layer.contains("compression") && layer["compression"].is_string() ? layer["compression"].get<std::string>() : "";
  if (!compression.empty())
    place.fail("compressed tile data (" + compression +
               ") is not read; set the layer's format to CSV or Base64 (uncompressed)");
  const std::string encoding =
      layer.contains("encoding") && layer["encoding"].is_string() ? layer["encoding"].get<std::string>() : "csv";
  const Json& data = layer["data"];
  std::vector<std::uint32_t> out;
  if (encoding == "csv") {
    if (!data.is_array()) place.fail(std::string("'data': expected a list of tile ids, got ") + data.type_name());
    if (data.size() != cells)
      place.fail("'data' has " + std::to_string(data.size()) + " tile ids, the layer is " + std::to_string(width) +
                 "x" + std::to_string(height) + " = " + std::to_string(cells));
    out.reserve(cells);
    for (std::size_t i = 0; i < data.size(); ++i) {
      const Json& v = data[i];
      // Flip bits push ids past the range of int (tile 1 flipped horizontally is 2147483649), so
      // the check runs in 64 bits before the narrowing cast.
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 0xffffffffLL)
        place.fail("'data' [" + std::to_string(i) + "]: expected a tile id, got " + v.dump());
      out.push_back(static_cast<std::uint32_t>(v.get<std::int64_t>()));
    }
  } else if (encoding == "base64") {
    if (!data.is_string()) place.fail(std::string("'data': expected base64 text, got ") + data.type_name());
    std::vector<std::uint8_t> bytes;
    if (!decode_base64(data.get<std::string>(), bytes)) place.fail("'data' is not valid base64");
    if (bytes.size() != cells * 4)
      place.fail("'data' decodes to " + std::to_string(bytes.size()) + " bytes, the layer needs " +
                 std::to_string(cells * 4) + " (" + std::to_string(width) + "x" + std::to_string(height) +
                 " ids of 4 bytes)");
    out.reserve(cells);
    for (std::size_t i = 0; i < cells; ++i) {
      // Built by shifts, so the host's byte order does not matter: the bytes 01 00 00 80 give
      // 0x80000001.
      const std::uint8_t* b = &bytes[i * 4];
      out.push_back(std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                    (std::uint32_t{b[3]} << 24));
    }
  } else {
    place.fail("'encoding' '" + encoding + "' is not read; use CSV or Base64 (uncompressed)");
  }
  return out;
}

}  // namespace torvund
