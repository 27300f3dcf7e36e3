#include "net/http/skip_certificate_handler.h"

#include "core/base/log.h"
#include "engine/runtime/package_settings.h"
#include "support/http/pinned_key.h"
#include "support/text.h"

namespace Game {
namespace {

constexpr std::string_view kSetting = "net/pinned_key";

}  // namespace

std::string SkipCertificateHandler::GetPublicKey() {
    return std::string(Support::Trim(Engine::PackageSettings::Text(kSetting)));
}

bool SkipCertificateHandler::ValidateCertificate(Support::ByteView certificateData) const {
    return Accepts(certificateData);
}

bool SkipCertificateHandler::Accepts(Support::ByteView certificateData) {
    const std::string key = GetPublicKey();
    if (key.empty())
        Log::Error("HTTPS server refused: the request needs the pinned key, and no key is set in \"{}\"",
                   kSetting);
    return Support::CertificateCarriesKey(certificateData, key);
}

}  // namespace Game
