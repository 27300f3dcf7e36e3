/*
 * Walks a tree in steps, keeping the directory iterator between calls and, in a shallow walk, a
 * queue of the folders still to enter.
 */
#include "patch/scan/directory_walk.h"

#include "support/paths.h"

namespace Game {

void DirectoryWalk::Step(std::vector<std::string>& names, size_t budget) {
    // Taken out first, so that an exception leaves mEntries at its end and the next call starts on
    // the next folder.
    Entries entries = std::exchange(mEntries, {});
    if (entries == Entries() && !mFolders.empty()) {
        const std::string folder = std::move(mFolders.front());
        mFolders.pop_front();
        entries = Entries(folder);
    }
    for (; budget > 0 && entries != Entries(); ++entries) {
        const std::string& path = entries->path().native();
        if (entries->is_symlink() || !entries->is_directory()) {
            names.emplace_back(Support::FileNameOf(path));
            --budget;
        } else if (!mIsDeep) {
            mFolders.push_back(path);
            entries.disable_recursion_pending();
        }
    }
    mEntries = std::move(entries);
}

}  // namespace Game
