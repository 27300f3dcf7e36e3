#pragma once

#include <deque>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace Game {

// A walk over the files below a folder that can be taken up again. Links to folders are not followed.
class DirectoryWalk {
public:
    // A deep walk treats the whole tree as one folder.
    DirectoryWalk(std::string root, bool deep) : mFolders{std::move(root)}, mIsDeep(deep) {}

    bool IsDone() const { return mEntries == Entries() && mFolders.empty(); }

    // Appends at most `budget` file names of the current folder, or of the next when that is used up.
    // Throws when the folder cannot be read; the walk then goes on without the rest of it.
    void Step(std::vector<std::string>& names, size_t budget = std::numeric_limits<size_t>::max());

    // Hands the folders that were found and not yet entered to the caller.
    std::deque<std::string> TakeFolders() { return std::exchange(mFolders, {}); }

private:
    using Entries = std::filesystem::recursive_directory_iterator;

    std::deque<std::string> mFolders;
    Entries mEntries;
    bool mIsDeep;
};

}  // namespace Game
