#include "host/downloader.h"

#include <algorithm>

#include "support/digest.h"
#include "support/error.h"
#include "support/http/resumable_file.h"
#include "support/paths.h"
#include "support/text.h"

namespace Host {
namespace {

constexpr std::string_view kSeparator = "<#>";
constexpr int kTries = 3;
constexpr int kMaxThreads = 32;

// Configuration files are encoded for each location, so their listed MD5 only names them on the server.
bool IsConfiguration(std::string_view path) {
    return (path.ends_with(".xml") || path.ends_with(".json")) && !path.starts_with("map_data_");
}

Support::HttpResult Transfer(Support::HttpClient& client, Support::HttpRequest request,
                             const std::stop_token& stop) {
    std::optional<Support::HttpResult> result;
    const auto id =
        client.Start(std::move(request), [&](Support::HttpResult ended) { result = std::move(ended); });
    const std::stop_callback wake(stop, [&] { client.Wake(); });
    while (!result && !stop.stop_requested())
        client.Poll(std::chrono::seconds(1));
    client.Cancel(id);
    if (!result)
        throw Support::Error("stopped");
    return std::move(*result);
}

}  // namespace

Downloader::Downloader(Options options)
    : mOptions(std::move(options)), mItems(ReadList(mOptions.downloadConfPath)) {
    if (mItems.empty())
        Send("End", "1");
    const auto count = std::min<size_t>(std::clamp(mOptions.threadCount, 1, kMaxThreads), mItems.size());
    while (mThreads.size() < count)
        mThreads.emplace_back([this](const std::stop_token& stop) { Run(stop); });
}

Downloader::~Downloader() {
    for (std::jthread& thread : mThreads)
        thread.request_stop();
}

void Downloader::SetPaused(bool paused) {
    const std::scoped_lock lock(mLock);
    mIsPaused = paused;
    mResumed.notify_all();
}

std::vector<Downloader::Item> Downloader::ReadList(const std::string& path) {
    std::vector<Item> items;
    for (const std::string& line : Support::Split(Support::ReadTextFile(path), "\n")) {
        if (line.empty())
            continue;
        const std::vector<std::string> fields = Support::Split(line, kSeparator);
        if (fields.size() != 4)
            throw Support::FormatError("bad line in the download list: {:?}", line);
        items.push_back(
            {fields[0], fields[1], Support::ParseNumber<int64_t>(fields[2]).value_or(0), fields[3]});
    }
    return items;
}

void Downloader::Run(const std::stop_token& stop) {
    std::optional<Support::HttpClient> client;
    while (const Item* item = Take(stop)) {
        std::optional<std::string> failure;
        for (int triesLeft = kTries; triesLeft > 0; --triesLeft) {
            const bool useBackup = triesLeft == 1 && !mOptions.patchBakPath.empty();
            try {
                if (!client)
                    client.emplace();
                Fetch(*item, useBackup ? mOptions.patchBakPath : mOptions.patchPath, *client, stop);
                failure.reset();
                break;
            } catch (const std::exception& e) {
                failure = e.what();
            }
            if (stop.stop_requested())
                return;
        }
        Report(*item, failure);
    }
}

const Downloader::Item* Downloader::Take(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    mResumed.wait(lock, stop, [this] { return !mIsPaused; });
    return stop.stop_requested() || mTakenCount == mItems.size() ? nullptr : &mItems[mTakenCount++];
}

void Downloader::Fetch(const Item& item, const std::string& root, Support::HttpClient& client,
                       const std::stop_token& stop) const {
    const std::string target = Support::JoinChecked(mOptions.resRoot, item.realPath);
    Support::ResumableFile file(Support::JoinChecked(mOptions.resRoot, item.realPath + "_" + item.md5));
    if (mOptions.useRangeRequest && item.size > mOptions.useRangeRequestSize)
        file.Expect(item.size);
    else if (file.Length() > 0)
        file.Discard();

    // What is fetched in one piece is hashed as it arrives; what was resumed, from the disk.
    const bool isResumed = file.Length() > 0;
    Support::Digest digest;
    if (!isResumed || !file.IsComplete()) {
        Support::HttpRequest request;
        request.url = root + "/" + item.version + "/" + item.md5;
        request.stallTimeout = mOptions.stallTimeout;
        request.acceptCertificate = mOptions.acceptCertificate;
        file.Attach(request);
        request.onData = [&, append = std::move(request.onData)](Support::ByteView chunk) {
            append(chunk);
            if (!isResumed)
                digest.Update(chunk);
        };
        const Support::HttpResult result = Transfer(client, std::move(request), stop);
        file.Close();
        if (!result.Ok() || !result.head.HasContent())
            throw Support::Error(result.Ok() ? result.head.statusLine : result.error);
    }

    const std::string md5 =
        isResumed ? Support::Md5HexOfFile(file.Path(), stop) : Support::ToHex(digest.Finish());
    if (!Support::EqualsIgnoreCase(md5, item.md5) && !(IsConfiguration(item.realPath) && file.Length() > 0)) {
        file.Discard();
        throw Support::FormatError("the MD5 is {}, not {}", md5, item.md5);
    }
    Support::MoveFile(file.Path(), target, Support::Durability::Deferred);
}

void Downloader::Report(const Item& item, const std::optional<std::string>& failure) {
    const std::scoped_lock lock(mLock);  // so that the end is the last message
    if (failure)
        Send("Fail", fmt::format("{}{}{}", item.realPath, kSeparator, *failure));
    else
        Send("Succ", item.realPath);
    mHasFailure = mHasFailure || failure;
    if (++mReportedCount == mItems.size())
        Send("End", mHasFailure ? "0" : "1");
}

void Downloader::Send(std::string_view message, std::string text) const {
    mChannel.Send("DownComponent", mOptions.messagePrefix + std::string(message), std::move(text));
}

}  // namespace Host
