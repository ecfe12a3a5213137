/*
 * Puts bytes from memory into files on disk and reads text files back whole, under a size limit.
 * Both write_file_atomically overloads pass their bytes to write_bytes, which fills a temporary
 * file and then renames it over the target. Errors leave as ToolError with the path at the front
 * of the message.
 */
#include "tools/common/output_file.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/common/tool_error.hpp"

namespace torvund::tools {
namespace fs = std::filesystem;

namespace {

void write_bytes(const fs::path& file, const char* data, std::size_t size) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) throw ToolError(file.parent_path().string() + ": cannot create folder: " + ec.message());
  fs::path temp = file;
  // The suffix goes after the whole name, so hero.png and hero.json get separate temporary files.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw ToolError(temp.string() + ": cannot write");
    out.write(data, static_cast<std::streamsize>(size));
    // Flushing first lets the test below see errors from buffered bytes. The end of the block
    // closes the file before the rename.
    out.flush();
    if (!out) throw ToolError(temp.string() + ": write failed");
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw ToolError(file.string() + ": cannot replace: " + ec.message());
  }
}

}  // namespace

void write_file_atomically(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  write_bytes(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void write_file_atomically(const fs::path& file, std::string_view text) { write_bytes(file, text.data(), text.size()); }

std::string read_text_file(const fs::path& file, std::uintmax_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw ToolError(file.string() + ": file not found");
  const auto size = fs::file_size(file, ec);
  // Tested before the limit: on an error file_size returns the largest uintmax_t, which would read
  // as an oversized file.
  if (ec) throw ToolError(file.string() + ": cannot read: " + ec.message());
  if (size > max_bytes) throw ToolError(file.string() + ": larger than " + std::to_string(max_bytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ToolError(file.string() + ": cannot open");
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

}  // namespace torvund::tools
