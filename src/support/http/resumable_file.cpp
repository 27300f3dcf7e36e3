#include "support/http/resumable_file.h"

#include "support/error.h"

namespace Support {
namespace {

constexpr int kOk = 200;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

}  // namespace

ResumableFile::ResumableFile(std::string path)
    : mPath(std::move(path)), mLength(static_cast<int64_t>(FileSize(mPath).value_or(0))) {}

void ResumableFile::Expect(int64_t total) {
    if (mLength > total)
        Discard();
    mTotal = total;
}

void ResumableFile::Discard() {
    mFile.reset();
    RemoveFile(mPath);
    mLength = 0;
}

void ResumableFile::Attach(HttpRequest& request) {
    request.rangeFrom = mLength;
    request.onHead = [this](const HttpHead& head) { OnHead(head); };
    request.onData = [this](ByteView chunk) {
        if (!mFile)
            return;  // the body of a status that the caller will refuse
        mFile->Write(chunk);
        mLength += static_cast<int64_t>(chunk.size());
    };
}

void ResumableFile::OnHead(const HttpHead& head) {
    if (head.status == kOk) {
        mFile = File::Create(mPath);
        mLength = 0;
        mTotal = head.ContentLength().value_or(0);
    } else if (head.status == kPartialContent) {
        const auto range = head.ContentRange();
        const int64_t total = range ? range->total.value_or(range->last + 1) : 0;
        if (!range || range->first != mLength || (mTotal > 0 && total != mTotal)) {
            const int64_t wanted = mLength;
            Discard();
            throw FormatError("Content-Range {:?} does not continue from byte {}",
                              head.Find("Content-Range").value_or(""), wanted);
        }
        mFile = File::OpenToAppend(mPath);
        mTotal = total;
    } else if (head.status == kRangeNotSatisfiable) {
        Discard();
    }
}

void ResumableFile::Close() {
    if (auto file = std::exchange(mFile, std::nullopt))
        file->Close();
}

}  // namespace Support
