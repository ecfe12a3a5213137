#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace torvund::tools {

// Writes `bytes` to `file` through a temporary file in the same folder and a rename, so a
// build stopped halfway never leaves a truncated asset that looks up to date. Creates the
// folder. Throws ToolError.
void write_file_atomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void write_file_atomically(const std::filesystem::path& file, std::string_view text);

// The whole file; throws ToolError when it cannot be read or is larger than `max_bytes`.
std::string read_text_file(const std::filesystem::path& file, std::uintmax_t max_bytes);

}  // namespace torvund::tools
