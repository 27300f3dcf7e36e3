/*
 * Makes short-lived certificates for tests of secure connections, signed either by themselves or
 * by an authority that is created on first use. Make builds both kinds. The authority writes its
 * root to a temporary file and has this process, and through the environment its children, trust
 * that file.
 */
#include "tests/support/test_certificate.h"

#include <cstdlib>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "support/error.h"
#include "support/http/http.h"
#include "tests/support/temp_folder.h"

namespace Testing {
namespace {

// Without an issuer it signs itself.
TestCertificate Make(EVP_PKEY* key, const std::string& name, const TestCertificate* issuer) {
    constexpr long kDay = 24L * 3600;
    // The shared pointers take over the key and the new certificate, so callers must not free the
    // key they pass in.
    TestCertificate made{{key, EVP_PKEY_free}, {X509_new(), X509_free}};
    // Without an issuer this refers to the certificate being built, which is why its subject must
    // be filled in before it is copied as the issuer name below.
    const TestCertificate& signer = issuer ? *issuer : made;
    X509* certificate = made.certificate.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from a day ago until a day ahead, so clocks that differ a little do not matter.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kDay);
    X509_set_pubkey(certificate, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "O", MBSTRING_ASC,
                               Support::AsBytes(name).data(), static_cast<int>(name.size()), -1, 0);
    X509_set_issuer_name(certificate, X509_get_subject_name(signer.certificate.get()));
    auto extend = [&](int id, const char* value) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, id, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    };
    extend(NID_subject_alt_name, name.c_str());
    extend(NID_basic_constraints, issuer ? "CA:FALSE" : "CA:TRUE");
    // Signing comes last because the signature covers all fields and extensions set above.
    if (X509_sign(certificate, signer.key.get(), EVP_sha256()) <= 0)
        throw Support::Error("cannot sign a test certificate");
    return made;
}

EVP_PKEY* NewCurveKey() {
    return EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
}

struct Authority {
    Authority() {
        const std::string file = folder.Path() + "/authority.pem";
        std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), BIO_free);
        PEM_write_bio_X509(out.get(), root.certificate.get());
        Support::SetTrustedCertificateFile(file);
        // Child processes inherit this variable, so only those started after the first Issued call
        // see it.
        setenv("SSL_CERT_FILE", file.c_str(), 1);
    }

    // Both members are built before the constructor body uses them. The folder must live as long
    // as the authority, since the trusted file lies in it.
    TempFolder folder;
    TestCertificate root = Make(NewCurveKey(), "DNS:authority.test", nullptr);
};

}  // namespace

TestCertificate TestCertificate::Issued(const std::string& name) {
    // Made once, at the first call, and kept until the process exits, so every issued certificate
    // shares one root.
    static const Authority sAuthority;
    return Make(NewCurveKey(), name, &sAuthority.root);
}

TestCertificate TestCertificate::SelfSigned() {
    // The key size is read from variable arguments as a size_t, so a plain int would not do here.
    return Make(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024}), "IP:127.0.0.1", nullptr);
}

std::string TestCertificate::PublicKey() const {
    // The first call, without a buffer, only gives the length. The second writes the bytes and
    // moves `out` past them, hence the separate pointer.
    Support::Bytes der(static_cast<size_t>(i2d_PublicKey(key.get(), nullptr)));
    unsigned char* out = der.data();
    i2d_PublicKey(key.get(), &out);
    return Support::ToHex(der);
}

}  // namespace Testing
