#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torvund {

// Replaces `target` with `bytes` so that a crash or kill at any moment leaves either the old
// complete file or the new complete one. The bytes go to a uniquely named temporary file in the
// same folder (named by temp_file_prefix(target)), are synced, renamed over the target, and the
// folder is synced. Missing parent folders are created. On failure the target is untouched, the
// temporary file is removed, and `error` describes what failed.
bool replace_file_atomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// The file name prefix every temporary file for `target` starts with ("<name>.tmp-").
std::string temp_file_prefix(const std::filesystem::path& target);

// Removes temporary files a killed writer left next to `target`. Only names starting with
// temp_file_prefix(target) are touched; errors are ignored. Returns how many were removed.
int remove_stale_temp_files(const std::filesystem::path& target);

}  // namespace torvund
