#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/http/http.h"

namespace Support {

// The partial file of a download, which outlives failures and processes. It only ever holds the beginning of
// one body: a reply that does not continue it starts it again from empty, or is refused.
class ResumableFile {
public:
    explicit ResumableFile(std::string path);

    const std::string& Path() const { return mPath; }
    int64_t Length() const { return mLength; }
    int64_t Total() const { return mTotal; }  // 0 until a reply has told it

    // The size of the whole body, learnt elsewhere. A file that is longer is discarded.
    void Expect(int64_t total);
    bool IsComplete() const { return mLength == mTotal; }
    void Discard();

    // Makes the request ask for what is missing and append it here. This object must outlive the transfer.
    void Attach(HttpRequest& request);
    // After the transfer, whichever way it ended.
    void Close();

private:
    void OnHead(const HttpHead& head);

    std::string mPath;
    std::optional<File> mFile;
    int64_t mLength;
    int64_t mTotal = 0;
};

}  // namespace Support
