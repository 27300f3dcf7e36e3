#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/event.h"

namespace Pack {

// Independent pieces of work, run on all cores.
class JobList {
public:
    // `subject` is the source file to name when the work fails without naming a file itself.
    void Add(std::string subject, Support::Action work) {
        mJobs.push_back({std::move(subject), std::move(work)});
    }

    // Stops at a failure. Of several it throws that of the job added first, so a bad input always gives the
    // same message.
    void Run(const std::function<void(std::size_t done, std::size_t total)>& progress) const;

private:
    struct Job {
        std::string subject;
        Support::Action work;
    };

    std::vector<Job> mJobs;
};

}  // namespace Pack
