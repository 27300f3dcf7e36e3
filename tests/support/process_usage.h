#pragma once

// What this process holds, for tests that repeat work many times and check that nothing piles up.

#include <cstddef>
#include <functional>
#include <string>

namespace Testing {

// Resident memory, from /proc.
std::size_t ResidentBytes();
// The highest resident memory of a process, "self" or its id, from /proc since its start or the last reset.
// StateError when /proc tells none: the process has ended.
std::size_t PeakResidentBytes(const std::string& process);
// How far resident memory rose above where it stood when `work` began, at its highest. It hands the free
// memory that malloc keeps back first, and resets the process's peak, which /proc keeps.
std::size_t PeakResidentGrowth(const std::function<void()>& work);
// The heap that malloc has handed out and not had back. Not under a sanitizer, whose allocator keeps its own
// books.
std::size_t HeapBytesInUse();
// From /proc/self/task and /proc/self/fd.
long CountThreads();
long CountDescriptors();

// Built with AddressSanitizer or ThreadSanitizer, which hold on to freed memory for a while.
bool IsSanitized();

}  // namespace Testing
