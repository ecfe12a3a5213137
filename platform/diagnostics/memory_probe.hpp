#pragma once

#include <cstdint>

namespace torvund {

// What the process holds in memory right now, for the soak run and the benchmarks.

// Bytes of heap in use by live allocations: the sanitizer allocator's own count when the
// program runs under AddressSanitizer (exact, quarantine excluded), otherwise glibc's
// mallinfo2 (small blocks in use plus mmapped ones).
std::uint64_t heap_bytes_in_use();
// Resident set size now (/proc/self/statm) and at its highest so far (getrusage); 0 when the
// system does not tell.
std::uint64_t resident_bytes();
std::uint64_t peak_resident_bytes();

}  // namespace torvund
