#pragma once

#include <array>
#include <chrono>
#include <memory>

#include <curl/curl.h>

#include "support/http/http.h"

namespace Support {

// One request on one libcurl handle. Private to HttpClient.
class HttpTransfer {
public:
    using Clock = std::chrono::steady_clock;

    // A request that cannot be made is Failed() from the start.
    explicit HttpTransfer(HttpRequest request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* Handle() const { return mHandle.get(); }
    bool Failed() const { return !mResult.Ok(); }
    // The first fault stands.
    void Fail(HttpFault fault, std::string error);

    // When the transfer times out unless something moves first.
    Clock::time_point Deadline() const;
    void TimeOut();

    // Once, when the handle has left the client.
    HttpResult Finish(CURLcode code);

private:
    void Configure();
    void ConfigureHeaders();
    template <class Value>
    void Set(CURLoption option, Value value);
    template <class Step>
    bool Guard(Step step);

    void CheckConnection();
    void TakeHeaderLine(std::string_view line);
    void TakeData(ByteView data);
    void AnnounceHead();

    HttpRequest mRequest;
    HttpResult mResult;
    Clock::time_point mStart = Clock::now();
    Clock::time_point mLastMove = mStart;
    curl_off_t mUploaded = 0;
    bool mWasSecure = false;
    bool mHeadComplete = false;
    bool mHeadAnnounced = false;
    std::array<char, CURL_ERROR_SIZE> mCurlError{};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> mHeaders{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> mHandle{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace Support
