#include "core/context/manifest_files.h"

#include <algorithm>
#include <optional>

#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {
namespace {

Support::Bytes DigestOf(Support::ByteView bytes) {
    return Support::Digest(Support::Digest::Kind::Sha1).Of(bytes);
}

}  // namespace

void ManifestFiles::Read(ReaderPtr& slot, const std::string& path, ReaderEnum mode) {
    std::optional<Support::Bytes> bytes;
    try {
        bytes = Support::ReadFile(path);
    } catch (const Support::FileError&) {
        slot.reset();
        slot = std::make_shared<const VersionReader>(path, mode);  // which logs why
        return;
    }
    Support::Bytes digest = DigestOf(*bytes);
    for (const Kept& kept : mKept) {
        if (kept.path != path || kept.mode != mode || kept.digest != digest)
            continue;
        if (auto reader = kept.reader.lock()) {
            slot = std::move(reader);
            return;
        }
    }
    slot.reset();
    slot = Remember(path, *bytes, std::move(digest), mode);
}

ManifestFiles::ReaderPtr ManifestFiles::ReadAs(const std::string& path, Support::ByteView bytes,
                                               ReaderEnum mode) {
    return Remember(path, bytes, DigestOf(bytes), mode);
}

ManifestFiles::ReaderPtr ManifestFiles::Remember(const std::string& path, Support::ByteView bytes,
                                                 Support::Bytes digest, ReaderEnum mode) {
    auto reader = std::make_shared<const VersionReader>(bytes, mode);
    std::erase_if(mKept, [&](const Kept& kept) {
        return kept.reader.expired() || (kept.path == path && kept.mode == mode);
    });
    if (!reader->Failed())
        mKept.push_back({path, mode, std::move(digest), reader});
    return reader;
}

}  // namespace Game
