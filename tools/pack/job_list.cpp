/*
 * Runs the added jobs on the calling thread and its helpers, which draw job indexes from one
 * shared counter.
 */
#include "tools/pack/job_list.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "support/error.h"
#include "support/text.h"

namespace Pack {

void JobList::Run(const std::function<void(std::size_t done, std::size_t total)>& progress) const {
    std::atomic<std::size_t> next = 0;
    std::mutex lock;
    std::size_t done = 0;
    std::map<std::size_t, std::string> failures;

    const auto work = [&] {
        for (std::size_t index = next++; index < mJobs.size(); index = next++) {
            std::string_view subject = mJobs[index].subject;
            try {
                mJobs[index].work();
                // Any exception after this comes from `progress`, so the source file is not blamed
                // for it.
                subject = {};
                const std::lock_guard held(lock);
                if (progress)
                    progress(++done, mJobs.size());
            } catch (const std::exception& error) {
                // Indexes go out in ascending order, so earlier jobs are already claimed and still
                // finish. If job 5 fails first, job 3 can still record its error, and its message
                // wins.
                next = mJobs.size();
                const std::lock_guard held(lock);
                failures[index] = Support::Contains(error.what(), subject)
                                      ? error.what()
                                      : fmt::format("{}: {}", subject, error.what());
            }
        }
    };
    {
        // Leaving this block joins the helpers, so `failures` is then read without the lock.
        std::vector<std::jthread> helpers;
        for (std::size_t count = 1;
             count < std::min<std::size_t>(std::thread::hardware_concurrency(), mJobs.size()); ++count)
            helpers.emplace_back(work);
        work();
    }
    if (!failures.empty())
        throw Support::Error(failures.begin()->second);
}

}  // namespace Pack
