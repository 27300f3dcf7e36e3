#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "patch/manifest/version_asset.h"

namespace Game {

// The versions of files that may lie in the resource folder although the local manifest does not say so.
//
// The journal learns of a file only after it is stored, and never of one that the host stored just before a
// kill. The ledger is saved beside it before a patch changes anything, with all that the patch is about to
// store or delete. The patch that finishes at last, to whichever version, thus knows which files to distrust
// and which to remove.
class PatchLedger {
public:
    // Reads the ledger of an unfinished patch, if there is one. Throws FileError.
    explicit PatchLedger(const std::string& patchRoot);

    void Add(const std::string& path, const std::string& md5) { mVersions[path].insert(md5); }
    // On the disk when it returns. Throws FileError.
    void Save() const;
    void Remove() const;

    bool HasOtherVersionOf(const VersionAsset& asset) const;
    // Each with its path and MD5 only.
    std::vector<VersionAsset> Entries() const;

private:
    std::string mPath;
    std::map<std::string, std::set<std::string>> mVersions;  // MD5s by physical path
};

}  // namespace Game
