#pragma once

#include <memory>
#include <stop_token>
#include <string>

#include "support/bytes.h"

struct evp_md_ctx_st;

namespace Support {

// A running MD5 or SHA-1, for one thread at a time. It can be used again after each Finish.
class Digest {
public:
    enum class Kind { Md5, Sha1 };

    explicit Digest(Kind kind = Kind::Md5);

    void Update(ByteView bytes);
    Bytes Finish();

    // These two drop what was fed before. A file is read in pieces; FileError when it cannot be, or
    // when a stop is requested.
    Bytes Of(ByteView bytes);
    Bytes OfFile(const std::string& path, const std::stop_token& stop = {});

private:
    void Restart();

    Kind mKind;
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> mContext;
};

// 32 upper-case digits, the form that manifests carry.
std::string Md5Hex(ByteView bytes);
std::string Md5HexOfFile(const std::string& path, const std::stop_token& stop = {});

}  // namespace Support
