#include "support/http/pinned_key.h"

#include <memory>

#include <openssl/err.h>
#include <openssl/x509.h>

#include "support/text.h"

namespace Support {

bool CertificateCarriesKey(ByteView certificate, std::string_view keyHex) {
    const unsigned char* der = certificate.data();
    const std::unique_ptr<X509, decltype(&X509_free)> parsed(
        d2i_X509(nullptr, &der, static_cast<long>(certificate.size())), X509_free);
    const ASN1_BIT_STRING* key = parsed ? X509_get0_pubkey_bitstr(parsed.get()) : nullptr;
    if (!key || keyHex.empty()) {
        ERR_clear_error();
        return false;
    }
    return EqualsIgnoreCase(ToHex({ASN1_STRING_get0_data(key), static_cast<size_t>(ASN1_STRING_length(key))}),
                            keyHex);
}

}  // namespace Support
