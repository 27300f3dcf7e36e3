/*
 * Keeps a journal of JSON lines and reads it back. The reader goes through the whole lines from
 * the last to the first, so the first record it meets for a path is the newest. The writer
 * measures the whole lines once, when it opens the file, and then keeps count itself, which lets
 * it cut off a torn tail before the next line goes in.
 */
#include "patch/manifest/patch_log.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "support/error.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {
namespace {

// What follows the last line feed was cut off by a crash.
std::string_view WholeLines(std::string_view journal) {
    const std::size_t lastEnd = journal.rfind('\n');
    // A last line feed at index 5 keeps six bytes; without any line feed nothing is kept.
    return journal.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
}

}  // namespace

std::optional<PatchLogAsset> PatchLogAsset::Create(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    const Support::Json object = Support::ParseJson(line);
    const Support::Json* path = Support::FindMember(object, "path");
    if (!path || !path->is_string())
        throw Support::FormatError("the line is no record with a path");
    return PatchLogAsset{path->get<std::string>(), Support::MemberOr(object, "md5", "")};
}

std::string PatchLogAsset::ToString() const {
    return Support::ToJsonText({{"path", path}, {"md5", md5}});
}

std::string PatchLogReader::GetPatchRoot() {
    return GameContext::GetInstance().TmpPath + "/update_patch";
}

std::string PatchLogReader::GetPatchLogPath() {
    return GetPatchRoot() + "/patchlog";
}

PatchLogReader::PatchLogReader(const std::string& filePath) {
    try {
        Parse(filePath.empty() ? GetPatchLogPath() : filePath);
    } catch (const std::exception& error) {
        Log::Exception(Support::Error("PatchLogReader.Parse, {}", Support::Describe(error)));
    }
}

void PatchLogReader::Parse(const std::string& filePath) {
    if (!Support::FileExists(filePath))
        return;
    const std::string journal = Support::ReadTextFile(filePath);
    // Only the first line is searched. Without a line feed, find gives npos and the whole text
    // counts as that line.
    if (Support::Contains(std::string_view(journal).substr(0, journal.find('\n')), "===")) {
        Support::RemoveFile(filePath);
        return;
    }
    const std::vector<std::string> lines = Support::Split(WholeLines(journal), "\n");
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        // A lone carriage return is what an empty line with a two-character line end leaves after
        // the split.
        std::optional<PatchLogAsset> record = PatchLogAsset::Create(*line == "\r" ? "" : *line);
        if (record && !dict.Contains(record->path))
            dict.Set(list.emplace_back(std::make_shared<PatchLogAsset>(std::move(*record))));
    }
}

std::shared_ptr<PatchLogAsset> PatchLogReader::GetAsset(std::string_view path) const {
    return path.empty() ? nullptr : dict.Find(path);
}

PatchLogWriter::PatchLogWriter(const std::string& filePath) : mFile(Support::File::OpenToAppend(filePath)) {
    // The file has been opened by now, and so made if it was missing; the read relies on that.
    const std::string journal = Support::ReadTextFile(filePath);
    mWholeSize = WholeLines(journal).size();
    mHasTornTail = mWholeSize != journal.size();
}

void PatchLogWriter::Append(const PatchLogAsset& record) {
    const std::string line = record.ToString() + "\n";
    // A write that threw leaves the flag set and mWholeSize unmoved, so the next call cuts back to
    // the end of the last whole line.
    if (mHasTornTail)
        mFile.Truncate(mWholeSize);
    mHasTornTail = true;  // until the write has succeeded
    mFile.Write(Support::AsBytes(line));
    mHasTornTail = false;
    mWholeSize += line.size();
}

}  // namespace Game
