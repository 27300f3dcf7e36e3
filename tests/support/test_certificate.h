#pragma once

#include <memory>
#include <string>

#include <openssl/types.h>

namespace Testing {

// A certificate and its private key, made on the spot.
struct TestCertificate {
    // For a name such as "IP:127.0.0.1", from the test authority, which this process and its later
    // children then trust in place of the system's.
    static TestCertificate Issued(const std::string& name);
    // For 127.0.0.1, with a 1024-bit RSA key.
    static TestCertificate SelfSigned();

    // Upper-case hexadecimal; for RSA the DER sequence of modulus and exponent.
    std::string PublicKey() const;

    std::shared_ptr<EVP_PKEY> key;
    std::shared_ptr<X509> certificate;
};

}  // namespace Testing
