#include "platform/diagnostics/memory_probe.hpp"

#include <cstddef>
#include <cstdio>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

// Present only when a sanitizer runtime is linked in; weak so that other builds link too.
// NOLINTNEXTLINE(readability-identifier-naming): the sanitizers' own name
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace torvund {

std::uint64_t heap_bytes_in_use() {
  // The sanitizer allocator replaces malloc, and mallinfo2 would see nothing of it.
  if (&__sanitizer_get_current_allocated_bytes != nullptr) return __sanitizer_get_current_allocated_bytes();
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
}

std::uint64_t resident_bytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long pages_total = 0;
  unsigned long long pages_resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &pages_total, &pages_resident);
  std::fclose(f);
  if (read != 2) return 0;
  return pages_resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::uint64_t peak_resident_bytes() {
  rusage u{};
  if (::getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return static_cast<std::uint64_t>(u.ru_maxrss) * 1024u;  // Linux reports kilobytes
}

}  // namespace torvund
