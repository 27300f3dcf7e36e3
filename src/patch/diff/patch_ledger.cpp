#include "patch/diff/patch_ledger.h"

#include "core/base/log.h"
#include "patch/manifest/patch_log.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {

PatchLedger::PatchLedger(const std::string& patchRoot) : mPath(patchRoot + "/ledger") {
    if (!Support::FileExists(mPath))
        return;
    for (const std::string& line : Support::Split(Support::ReadTextFile(mPath), "\n")) {
        try {
            if (const auto record = PatchLogAsset::Create(line))
                Add(record->path, record->md5);
        } catch (const Support::FormatError& e) {
            Log::Exception(e);
        }
    }
}

void PatchLedger::Save() const {
    std::string text;
    for (const VersionAsset& entry : Entries())
        text += PatchLogAsset{entry.path, entry.md5}.ToString() + "\n";
    Support::ReplaceFile(mPath, text);
}

void PatchLedger::Remove() const {
    Support::RemoveFile(mPath);
}

bool PatchLedger::HasOtherVersionOf(const VersionAsset& asset) const {
    const auto found = mVersions.find(asset.path);
    return found != mVersions.end() && found->second.size() > found->second.count(asset.md5);
}

std::vector<VersionAsset> PatchLedger::Entries() const {
    std::vector<VersionAsset> entries;
    for (const auto& [path, md5s] : mVersions) {
        for (const std::string& md5 : md5s)
            entries.emplace_back(path, "", "", md5);
    }
    return entries;
}

}  // namespace Game
