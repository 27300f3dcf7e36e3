/*
 * Computes MD5 and SHA-1 with OpenSSL's EVP functions. The constructor and Finish both leave the
 * context started, so Update may follow at once, while Of and OfFile start afresh, feed their
 * input and finish. A context that cannot be made, started, fed or finished becomes an Error
 * through Check.
 */
#include "support/digest.h"

#include <array>

#include <openssl/evp.h>

#include "support/error.h"
#include "support/files.h"

namespace Support {
namespace {

void Check(bool succeeded) {
    if (!succeeded)
        throw Error("the cryptography library cannot compute the digest");
}

// Looked up once: the lookup takes a lock and costs more than hashing a small file.
const EVP_MD* AlgorithmOf(Digest::Kind kind) {
    // Both algorithms are fetched on the first call, whichever is asked for, and kept for the
    // whole process.
    static const EVP_MD* const sMd5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static const EVP_MD* const sSha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return kind == Digest::Kind::Md5 ? sMd5 : sSha1;
}

}  // namespace

Digest::Digest(Kind kind) : mKind(kind), mContext(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    Check(mContext != nullptr);
    Restart();
}

void Digest::Restart() {
    Check(EVP_DigestInit_ex(mContext.get(), AlgorithmOf(mKind), nullptr) == 1);
}

void Digest::Update(ByteView bytes) {
    Check(EVP_DigestUpdate(mContext.get(), bytes.data(), bytes.size()) == 1);
}

Bytes Digest::Finish() {
    // 16 bytes for MD5, 20 for SHA-1.
    Bytes digest(EVP_MD_CTX_get_size(mContext.get()));
    Check(EVP_DigestFinal_ex(mContext.get(), digest.data(), nullptr) == 1);
    // A finished context takes no more data until it is started again.
    Restart();
    return digest;
}

Bytes Digest::Of(ByteView bytes) {
    Restart();
    Update(bytes);
    return Finish();
}

Bytes Digest::OfFile(const std::string& path, const std::stop_token& stop) {
    File file = File::OpenToRead(path);
    // Comes after the opening, so a file that cannot be opened leaves the running digest as it
    // was.
    Restart();
    std::array<std::uint8_t, 65536> piece;
    // Read returns 0 only at the end of the file. 100000 bytes arrive as 65536, then 34464, then
    // 0.
    while (const std::size_t count = file.Read(piece)) {
        if (stop.stop_requested())
            throw FileError("stopped reading {}", path);
        Update({piece.data(), count});
    }
    return Finish();
}

std::string Md5Hex(ByteView bytes) {
    return ToHex(Digest().Of(bytes));
}

std::string Md5HexOfFile(const std::string& path, const std::stop_token& stop) {
    return ToHex(Digest().OfFile(path, stop));
}

}  // namespace Support
