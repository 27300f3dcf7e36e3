#include "tests/support/process_usage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "support/error.h"
#include "support/files.h"

namespace Testing {
namespace {

long CountEntries(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

}  // namespace

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t PeakResidentBytes(const std::string& process) {
    const std::string status = Support::ReadTextFile("/proc/" + process + "/status");
    const std::size_t at = status.find("VmHWM:");
    if (at == std::string::npos)
        throw Support::StateError("/proc/{}/status tells no peak: the process has ended", process);
    return std::stoul(status.substr(at + 6)) * 1024;
}

std::size_t PeakResidentGrowth(const std::function<void()>& work) {
    // Freed memory that malloc keeps would be used again without showing.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = ResidentBytes();
    work();
    const std::size_t peak = PeakResidentBytes("self");
    return peak > before ? peak - before : 0;
}

std::size_t HeapBytesInUse() {
    return mallinfo2().uordblks;
}

long CountThreads() {
    return CountEntries("/proc/self/task");
}

long CountDescriptors() {
    return CountEntries("/proc/self/fd");
}

bool IsSanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    return false;
#endif
}

}  // namespace Testing
