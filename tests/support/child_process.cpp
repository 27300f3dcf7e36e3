/*
 * Runs a program in a process group of its own and gathers its output on a background thread. The
 * constructor forks and learns from a second pipe whether the program could be started. The
 * collector thread appends output until the pipe ends, then stores the exit status, and notifies
 * the waiting methods after each change. One lock guards the output, the search position and the
 * status.
 */
#include "tests/support/child_process.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/error.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/process_usage.h"

namespace Testing {
namespace {

// The pointers lead into `texts`, which must stay unchanged until the exec. The null marks the end
// of the list for exec.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> environment) {
    // A test program started again runs the tests that it is told, not the share of a sharded run.
    environment.insert(environment.end(), {"GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"});
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);  // the first of a name counts
    const auto arguments = PointersTo(command);
    const auto variables = PointersTo(environment);

    int output[2];
    int failure[2];
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(failure, O_CLOEXEC) != 0 || (mId = fork()) < 0)
        throw Support::Error("cannot start {}: {}", command[0], std::strerror(errno));
    if (mId == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The group's id equals the child's, so kill(-mId) in the destructor also reaches programs
        // that this one started.
        setpgid(0, 0);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        execvpe(arguments[0], arguments.data(), variables.data());
        const int reason = errno;
        _exit(write(failure[1], &reason, sizeof reason) < 0 ? 126 : 127);
    }
    close(output[1]);
    close(failure[1]);
    int reason = 0;
    // A successful exec closes the child's close-on-exec end, so this read returns 0; a failed one
    // delivers errno. The parent's own write ends must be closed first, or the read would go on
    // waiting.
    const bool failed = read(failure[0], &reason, sizeof reason) > 0;
    close(failure[0]);
    // Started even after a failure, to reap the child. The throw below then destroys mCollector,
    // which joins the thread.
    mCollector = std::jthread([this, pipe = output[0]] { Collect(pipe); });
    if (failed)
        throw Support::Error("cannot start {}: {}", command[0], std::strerror(reason));
}

ChildProcess::~ChildProcess() {
    // The guard is released before the members are destroyed, so the collector can still take the
    // lock and be joined.
    const std::lock_guard lock(mLock);
    if (!mStatus)
        kill(-mId, SIGKILL);
}

void ChildProcess::Collect(int pipe) {
    char buffer[16384];
    for (ssize_t count = 0; (count = read(pipe, buffer, sizeof buffer)) != 0;) {
        if (count < 0)
            continue;
        const std::lock_guard lock(mLock);
        mOutput.append(buffer, count);
        mChanged.notify_all();
    }
    close(pipe);

    // Reaped only under the lock, so that no signal goes to an id that is free again.
    siginfo_t ended{};
    // WNOWAIT leaves the child unreaped, so this long wait needs no lock and its id stays taken
    // meanwhile.
    while (waitid(P_PID, mId, &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    const std::lock_guard lock(mLock);
    int status = 0;
    waitpid(mId, &status, 0);
    // SIGKILL is 9, so a killed program gives 137.
    mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    mChanged.notify_all();
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view text, Seconds limit) {
    std::unique_lock lock(mLock);
    std::optional<std::string> line;
    mChanged.wait_for(lock, limit, [&] {
        // In "ab\ncd\n" the text "d" is at 4 and its line ends at 5; the line begins at 3, and the
        // next search at 6. A line without its newline is not found yet.
        const std::size_t at = mOutput.find(text, mSearchFrom);
        const std::size_t end = mOutput.find('\n', at);
        if (end == std::string::npos)
            return mStatus.has_value();
        const std::size_t begin = mOutput.rfind('\n', at) + 1;
        line = Support::Trim(std::string_view(mOutput).substr(begin, end - begin));
        mSearchFrom = end + 1;
        return true;
    });
    return line;
}

int ChildProcess::Wait(Seconds limit) {
    std::unique_lock lock(mLock);
    mChanged.wait_for(lock, limit, [&] { return mStatus.has_value(); });
    return mStatus.value_or(-1);
}

void ChildProcess::Signal(int signal) {
    const std::lock_guard lock(mLock);
    if (!mStatus)
        kill(mId, signal);
}

int ChildProcess::Stop(int signal) {
    Signal(signal);
    return Wait();
}

std::string ChildProcess::Output() const {
    const std::lock_guard lock(mLock);
    return mOutput;
}

int ChildProcess::Count(std::string_view text) const {
    int count = 0;
    for (const std::string& line : Support::Split(Output(), "\n"))
        count += Support::Contains(line, text);
    return count;
}

double ChildProcess::CpuSeconds() const {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(mId, &clock) != 0 || clock_gettime(clock, &used) != 0)
        throw Support::StateError("the program has ended");
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

long ChildProcess::PeakMemory() const {
    // The exit's resource usage would count the pages of this process that the child held until it started
    // the program.
    return static_cast<long>(PeakResidentBytes(std::to_string(mId)));
}

}  // namespace Testing
