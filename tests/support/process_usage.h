#pragma once

// What this process holds, for tests that repeat work many times and check that nothing piles up.

#include <cstddef>

namespace Testing {

// Resident memory, from /proc.
std::size_t ResidentBytes();
// The heap that malloc has handed out and not had back. Not under a sanitizer, whose allocator keeps its own
// books.
std::size_t HeapBytesInUse();
// From /proc/self/task and /proc/self/fd.
long CountThreads();
long CountDescriptors();

// Built with AddressSanitizer or ThreadSanitizer, which hold on to freed memory for a while.
bool IsSanitized();

}  // namespace Testing
