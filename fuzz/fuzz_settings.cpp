// The settings file: the bytes are the file a store starts from. Whatever was read must be
// written back as a good file; an unusable file must be set aside, never lost. Bytes may stand
// for a file at the 1 MiB cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.hpp"
#include "platform/settings/settings_store.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  const auto dir = fuzz::scratch() / "settings";
  std::error_code ec;
  fuzz::fs::remove_all(dir, ec);
  const auto file = dir / "settings.json";
  const std::string bytes = fuzz::expanded(fuzz::as_text(data, size), SettingsStore::max_file_bytes);
  fuzz::write_file(file, bytes);

  {
    SettingsStore store({file, 0.0});
    store.set_int("fuzz marker", 7);
    store.flush_and_wait();
    // A fresh folder always lets an unusable file be moved aside, so the write must happen.
    if (store.writes_completed() == 0) std::abort();
  }
  // A file set aside holds exactly the bytes the store found.
  for (const auto& entry : fuzz::fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("settings.json.bad-", 0) != 0) continue;
    std::ifstream aside(entry.path(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    if (kept != bytes) std::abort();
  }
  // What was written is a settings file a store reads back.
  std::ifstream in(file, std::ios::binary);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || doc["ints"]["fuzz marker"] != 7) std::abort();
  return 0;
}
