#pragma once

#include <string>

#include "engine/web/web_request.h"

namespace Game {

// What "skipping" the certificate check means here: instead of a valid chain, the server must present the
// pinned public key. Any thread.
class SkipCertificateHandler : public Engine::CertificateHandler {
public:
    // The setting "net/pinned_key", in hexadecimal; empty when there is none.
    static std::string GetPublicKey();

    // Without a pinned key it rejects every server, and logs why.
    bool ValidateCertificate(Support::ByteView certificateData) const override;

    // The same check as the `acceptCertificate` of a Support::HttpRequest.
    static bool Accepts(Support::ByteView certificateData);
};

}  // namespace Game
