#include <algorithm>
#include <map>
#include <new>

#include "support/http/http.h"
#include "support/http/http_transfer.h"

namespace Support {
namespace {

CURLM* NewMultiHandle() {
    static const CURLcode sInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = sInit == CURLE_OK ? curl_multi_init() : nullptr;
    if (!multi)
        throw std::bad_alloc();
    // The default shrinks with the number of running transfers, closing connections between two files.
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 32L);
    return multi;
}

}  // namespace

struct HttpClient::State {
    struct Entry {
        Entry(HttpRequest request, Completion completion)
            : transfer(std::move(request)), onDone(std::move(completion)) {}

        HttpTransfer transfer;
        Completion onDone;
        std::optional<CURLcode> end;
    };
    using Entries = std::map<TransferId, Entry>;

    ~State() {
        while (!entries.empty())
            Take(entries.begin());
        curl_multi_cleanup(multi);
    }

    Entries::node_type Take(Entries::iterator at) {
        curl_multi_remove_handle(multi, at->second.transfer.Handle());
        return entries.extract(at);
    }

    void Wait(std::chrono::milliseconds maxWait) {
        auto now = HttpTransfer::Clock::now();
        maxWait = std::min<std::chrono::milliseconds>(maxWait, std::chrono::hours(1));
        for (const auto& [id, entry] : entries) {
            auto deadline = entry.end ? now : entry.transfer.Deadline();
            if (deadline < now + maxWait)
                maxWait = std::chrono::ceil<std::chrono::milliseconds>(std::max(deadline, now) - now);
        }
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
    }

    void Move() {
        // Taken first: what arrived during another transfer's slow hook is read before it is missed.
        auto now = HttpTransfer::Clock::now();
        int count = 0;
        curl_multi_perform(multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
            Entry* entry = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &entry);
            entry->end = message->data.result;
        }
        for (auto& [id, entry] : entries) {
            if (!entry.end && entry.transfer.Deadline() <= now) {
                entry.transfer.TimeOut();
                entry.end = CURLE_OK;
            }
        }
    }

    void Complete() {
        // Looked up afresh each time: a completion may start and cancel transfers.
        TransferId last = lastId;
        for (auto at = entries.begin(); at != entries.end() && at->first <= last;) {
            if (!at->second.end) {
                ++at;
                continue;
            }
            auto node = Take(at);
            Entry& entry = node.mapped();
            entry.onDone(entry.transfer.Finish(*entry.end));
            at = entries.upper_bound(node.key());
        }
    }

    CURLM* multi = NewMultiHandle();
    Entries entries;
    TransferId lastId = 0;
};

HttpClient::HttpClient() : mState(std::make_unique<State>()) {}
HttpClient::~HttpClient() = default;

HttpClient::TransferId HttpClient::Start(HttpRequest request, Completion onDone) {
    TransferId id = ++mState->lastId;
    State::Entry& entry =
        mState->entries.try_emplace(id, std::move(request), std::move(onDone)).first->second;
    if (!entry.transfer.Failed()) {
        curl_easy_setopt(entry.transfer.Handle(), CURLOPT_PRIVATE, &entry);
        if (CURLMcode code = curl_multi_add_handle(mState->multi, entry.transfer.Handle()); code != CURLM_OK)
            entry.transfer.Fail(HttpFault::Connection, curl_multi_strerror(code));
    }
    return id;
}

void HttpClient::Cancel(TransferId id) {
    if (auto at = mState->entries.find(id); at != mState->entries.end())
        mState->Take(at);
}

size_t HttpClient::ActiveCount() const {
    return mState->entries.size();
}

void HttpClient::Poll(std::chrono::milliseconds maxWait) {
    mState->Wait(maxWait);
    mState->Move();
    mState->Complete();
}

void HttpClient::Wake() {
    curl_multi_wakeup(mState->multi);
}

HttpResult HttpFetch(HttpRequest request, const std::stop_token& stop) {
    std::optional<HttpResult> result;
    HttpClient client;
    std::stop_callback wake(stop, [&] { client.Wake(); });
    client.Start(std::move(request), [&](HttpResult ended) { result = std::move(ended); });
    while (!result && !stop.stop_requested())
        client.Poll(std::chrono::minutes(1));
    return result ? std::move(*result) : HttpResult{HttpFault::Stopped, "Request aborted"};
}

}  // namespace Support
