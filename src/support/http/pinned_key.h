#pragma once

#include <string_view>

#include "support/bytes.h"

namespace Support {

// Whether a DER X.509 certificate carries the public key whose bytes `keyHex` spells, in either letter
// case: the content of its subject-public-key bit string, for RSA the sequence of modulus and exponent.
// False for an empty key and for bytes that are no certificate.
bool CertificateCarriesKey(ByteView certificate, std::string_view keyHex);

}  // namespace Support
