/*
 * Reads the groups of a compressed JSON manifest into a collection, writes a collection back, and
 * indexes one group for lookup. During a read the collector is told of a group first and then of
 * its entries, which it adds to that group. The same two name tables serve reading and writing,
 * and the group table also serves GetAssetArr. The index copies pointers and not entries, so a
 * change to an entry shows in the collection as well.
 */
#include "patch/manifest/version_sort_reader.h"

#include <chrono>

#include "core/base/log.h"
#include "core/base/utils_compression.h"
#include "patch/manifest/manifest_json.h"
#include "support/error.h"
#include "support/json.h"

namespace Game {
namespace {

using Collection = VersionSortAssetCollection;

constexpr std::pair<std::string_view, VersionSortAssetArray Collection::*> kGroups[] = {
    {"list", &Collection::list},
    {"extend", &Collection::extend},
    {"stream", &Collection::stream},
};

constexpr std::pair<std::string_view, std::string VersionSortAsset::*> kMembers[] = {
    {"target", &VersionSortAsset::target},   {"size", &VersionSortAsset::size},
    {"md5", &VersionSortAsset::md5},         {"sort", &VersionSortAsset::sort},
    {"version", &VersionSortAsset::version},
};

// A null member pointer stands for an unknown name; it must be tested before it is applied to an
// object.
template <class Member, std::size_t N>
Member Named(const std::pair<std::string_view, Member> (&table)[N], std::string_view name) {
    for (const auto& [key, member] : table) {
        if (key == name)
            return member;
    }
    return nullptr;
}

struct GroupCollector : ManifestJson {
    bool IsGroup(std::string_view name) const override { return Named(kGroups, name) != nullptr; }
    // The result of Named is not tested, since only a name that IsGroup accepts may come here.
    // emplace makes the group present at once, so an empty group differs from a missing one, and
    // it drops whatever the group held before.
    void BeginGroup(std::string_view name) override { group = &(collection.*Named(kGroups, name)).emplace(); }
    std::string* TopField(std::string_view name) override {
        return name == "version" ? &collection.version : nullptr;
    }
    void BeginEntry() override {
        // Throwing is the way out of the middle of Read; Parse turns it into an empty result. The
        // test runs for each entry, so a stop does not wait for the rest of a long group.
        if (stop.stop_requested())
            throw Support::StateError("stopped reading {}", Collection::kFileName);
        group->push_back(store.Add());
    }

    std::string* EntryField(std::string_view name) override {
        const auto member = Named(kMembers, name);
        return member ? &(*group->back().*member) : nullptr;
    }

    // The sort text becomes no part of a path or a download.
    void EndEntry() override {
        for (const auto& [key, member] : kMembers) {
            if (member != &VersionSortAsset::sort)
                ManifestJson::CheckSafe(key, *group->back().*member);
        }
    }

    std::stop_token stop;
    EntryStore<VersionSortAsset> store;
    Collection collection;
    // Points into `collection`, and is null until BeginGroup, so no entry may come before the
    // first group.
    std::vector<VersionSortAssetPtr>* group = nullptr;
};

}  // namespace

VersionSortAsset::VersionSortAsset(std::string targetText, std::string sizeText, std::string md5Text,
                                   std::string sortText, std::string versionText)
    : target(std::move(targetText)),
      size(std::move(sizeText)),
      md5(std::move(md5Text)),
      sort(std::move(sortText)),
      version(std::move(versionText)) {}

std::optional<Collection> Collection::Parse(Support::ByteView bytes, bool noDecompress,
                                            const std::stop_token& stop) {
    try {
        // Declared outside the branch because `bytes` views its content until Read has finished.
        Utils::PaddedBytes decompressed;
        if (!noDecompress && !bytes.empty()) {
            decompressed = Utils::DecompressLeavingRoom(bytes, ManifestJson::kRoomAfter, stop);
            bytes = decompressed.Content();
        }
        GroupCollector collector;
        collector.stop = stop;
        collector.Read(Support::AsText(bytes), ManifestJson::Shape::Groups, decompressed.Room());
        return std::move(collector.collection);
    } catch (const std::exception& error) {
        // Once a stop is requested nothing is logged, whether the exception came from the stop or
        // from damage.
        if (!stop.stop_requested())
            Log::Exception(error);
        return std::nullopt;
    }
}

Support::Bytes Collection::Write() const {
    Support::Json document = {{"version", version}};
    for (const auto& [name, member] : kGroups) {
        const VersionSortAssetArray& group = this->*member;
        // A missing group is left out and not written as an empty array, which keeps the two apart
        // when the file is read again.
        if (!group)
            continue;
        Support::Json& array = document[std::string(name)] = Support::Json::array();
        for (const VersionSortAssetPtr& entry : *group) {
            Support::Json& object = array.emplace_back();
            for (const auto& [key, field] : kMembers)
                object[std::string(key)] = *entry.*field;
        }
    }
    return Utils::Compress(Support::AsBytes(Support::ToJsonText(document)));
}

VersionSortAssetArray Collection::GetAssetArr(std::string_view key) const {
    const auto member = Named(kGroups, key);
    // Copies the vector of pointers. An unknown name and a group that the file lacks both give
    // none.
    return member ? this->*member : std::nullopt;
}

VersionSortReader::VersionSortReader(const VersionSortAssetArray& arrAsset,
                                     VersionReader::ReaderEnum readerEnum, std::string version)
    : subVersion(std::move(version)) {
    if (!arrAsset)
        return;
    // The start time is taken once, when the lambda is made, so "total" includes the time of
    // "entries".
    const auto logCost = [start = std::chrono::steady_clock::now()](std::string_view stage) {
        const auto cost =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        Log::Info("VersionSortReader, {}, cost {} ms.", stage, cost.count());
    };

    for (const VersionSortAssetPtr& entry : *arrAsset) {
        if (!entry || entry->target.empty())
            continue;
        // This writes to the shared entry, so no other thread may be reading its sort text
        // meanwhile. Entries without a target were skipped above and keep an empty one.
        if (entry->sort.empty())
            entry->sort = "0";
        if (readerEnum != VersionReader::ReaderEnum::List)
            dict.Set(entry);
    }
    logCost("entries");
    // Leaves out null pointers only; entries that the dictionary skipped or replaced stay in the
    // list.
    if (readerEnum != VersionReader::ReaderEnum::Dict)
        std::ranges::remove_copy(*arrAsset, std::back_inserter(list), VersionSortAssetPtr());
    logCost("total");
}

}  // namespace Game
