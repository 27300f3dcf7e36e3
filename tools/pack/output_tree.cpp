/*
 * Collects a run's files in a staging folder and moves them into the published tree at the end.
 * Open takes a lock on the output folder, clears old staging and reads the list of published
 * versions. Whether that list is empty decides if Commit publishes a whole tree or adds one
 * version folder. Close removes the staging folder, and also the folders this run created unless
 * Commit has succeeded.
 */
#include "tools/pack/output_tree.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/paths.h"

namespace Pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPatchList = "cdn/android_patch/patch_list.json";
constexpr const char* kRemoteSettings = "cdn/settings.json";

// An empty folder counts as nothing, so a prepared but empty output can still take a first
// version. A plain file in its place counts as something.
bool HoldsAnything(const std::string& path) {
    return fs::exists(path) && (!fs::is_directory(path) || !fs::is_empty(path));
}

}  // namespace

OutputTree::OutputTree(std::string folder) : mFolder(std::move(folder)), mStaging(mFolder + "/.packing") {
    try {
        Open();
    } catch (const std::exception&) {
        // The destructor does not run when a constructor throws, so the lock and the new folders
        // are given back here.
        Close();
        throw;
    }
}

OutputTree::~OutputTree() {
    Close();
}

void OutputTree::Open() {
    // Climbs to the outermost missing folder, and has to do so before the folders are created.
    // With only /a present, an output of /a/b/c leaves /a/b here.
    for (fs::path path = fs::absolute(mFolder); !fs::exists(path); path = path.parent_path())
        mMadeFolder = path;
    Support::CreateFolders(mFolder);
    const int lock = open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // LOCK_NB makes a second run fail at once instead of waiting. The folder may be in use by the
    // other run even if this one created it, so mMadeFolder is cleared to keep Close from deleting
    // it.
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        mMadeFolder.clear();
        throw Support::FileError(
            "{}: {}", mFolder, lock < 0 ? "cannot be opened as a folder" : "another run is packing into it");
    }
    // Close removes the staging folder only once this is set, because without the lock it may
    // belong to another run.
    mLock = lock;
    Support::RemoveFolder(mStaging);  // of a run that was killed

    const std::string patchList = PublishedPath(kPatchList);
    if (!HoldsAnything(PublishedPath("package")) && !HoldsAnything(PublishedPath("cdn")))
        return;
    if (Support::FileExists(patchList)) {
        for (const auto& entry :
             Support::TryParseJson(Support::ReadTextFile(patchList)).value_or(Support::Json()))
            mVersions.push_back(Support::MemberOr(entry, "version", ""));
    }
    // The last version becomes part of paths, so it has to be a plain name. A list that does not
    // parse counts as empty and ends here too.
    if (mVersions.empty() || !Support::IsPlainName(mVersions.back()))
        throw Support::FormatError("{} holds an earlier output, but {} lists no version", mFolder, patchList);
}

void OutputTree::Close() noexcept {
    std::error_code ignored;
    // Staging goes while the lock is still held, so a run that starts next cannot lose its own
    // files.
    if (mLock >= 0)
        fs::remove_all(mStaging, ignored);
    if (!mMadeFolder.empty())
        fs::remove_all(mMadeFolder, ignored);
    close(mLock);
}

void OutputTree::Write(const std::string& path, Support::ByteView bytes) const {
    Support::File file = Support::File::Create(mStaging + "/" + path);
    file.Write(bytes);
    file.Close();
}

void OutputTree::Commit(const std::string& version, const std::string& remoteSettings) {
    Support::Json list = Support::Json::array();
    for (const std::string& published : mVersions)
        list.push_back({{"version", published}});
    // The new version goes last, because later runs take the last entry as the newest.
    list.push_back({{"version", version}});
    const std::string patchList = Support::ToJsonText(list, 2) + "\n";

    if (mVersions.empty())
        CommitFirst(patchList, remoteSettings);
    else
        CommitPatch(version, patchList, remoteSettings);
    mMadeFolder.clear();
}

void OutputTree::CommitFirst(const std::string& patchList, const std::string& remoteSettings) {
    Write(kPatchList, Support::AsBytes(patchList));
    Write(kRemoteSettings, Support::AsBytes(remoteSettings));
    // The targets are relative: cdn/ios points to android and cdn/ios_patch to android_patch, so
    // the links still hold after cdn is moved out of staging.
    for (const char* platform : {"ios", "pc"}) {
        for (const std::string suffix : {"", "_patch"})
            fs::create_directory_symlink("android" + suffix,
                                         fmt::format("{}/cdn/{}{}", mStaging, platform, suffix));
    }
    Support::MoveFile(mStaging + "/package", PublishedPath("package"), Support::Durability::Deferred);
    // The two folders cannot be moved in one step, so a failure of the second takes back the
    // first.
    try {
        Support::MoveFile(mStaging + "/cdn", PublishedPath("cdn"), Support::Durability::Deferred);
    } catch (const std::exception&) {
        Support::RemoveFolder(PublishedPath("package"));
        throw;
    }
}

// In this order a client of a live server never hears of a version whose files are not there yet.
void OutputTree::CommitPatch(const std::string& version, const std::string& patchList,
                             const std::string& remoteSettings) {
    const std::string folder = kPatchRoot + version;
    const std::string oldList = mStaging + "/old_patch_list";
    // The old list is saved before anything published changes, so that a failure below can put it
    // back.
    Write("old_patch_list", Support::ReadFile(PublishedPath(kPatchList)));
    Support::RemoveFolder(PublishedPath(folder));  // of a run that was killed before it listed the version
    try {
        Support::MoveFile(mStaging + "/" + folder, PublishedPath(folder), Support::Durability::Deferred);
        Support::ReplaceFile(PublishedPath(kPatchList), patchList, Support::Durability::Deferred);
        Support::ReplaceFile(PublishedPath(kRemoteSettings), remoteSettings, Support::Durability::Deferred);
    } catch (const std::exception&) {
        // The list is restored before the folder goes, so that it does not name a version whose
        // files are already removed.
        Support::MoveFile(oldList, PublishedPath(kPatchList), Support::Durability::Deferred);
        Support::RemoveFolder(PublishedPath(folder));
        throw;
    }
}

}  // namespace Pack
