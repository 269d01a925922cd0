/*
 * Makes the X.509 certificates that the fake server presents, and two certificate authorities to
 * sign them, in memory with OpenSSL. The first call that needs one of them builds a single Store
 * for the process: each authority creates a key and a self-signed certificate, then the server
 * certificates are issued from them and kept as PEM text. The public functions hand out references
 * into that Store, which stay valid until static objects are destroyed at exit. The trusted
 * authority's certificate is also written to a temporary file, so that a client can be told to
 * trust it by path.
 */
#include "FakeLumenhaven/FakeCertificates.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Fake {
namespace {

// These deleters tie OpenSSL objects to unique_ptr, so a throw from Check halfway through building
// a certificate still frees what was made before.
struct KeyFree { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };
struct CertFree { void operator()(X509* cert) const { X509_free(cert); } };
struct BioFree { void operator()(BIO* bio) const { BIO_free(bio); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

// EC P-256 keys: generated in microseconds, unlike RSA.
Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "EC key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    // The context lets OpenSSL compute values from the certificates: "hash" comes from the
    // subject's public key, and "keyid:always" copies the issuer's subject key identifier. So cert
    // must have its key, and the issuer its identifier, before the call.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "certificate extension");
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

void SetSubject(X509* cert, const std::string& commonName) {
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("KySdk Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
}

// A certificate valid from a day ago for ten years; self-signed when issuer is null.
Cert NewCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer) {
    // The counter needs no lock because it is reached only while the one Store is being built.
    static long serial = 1;
    Cert cert(X509_new());
    Check(cert != nullptr, "X509_new");
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    SetSubject(cert.get(), commonName);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer == nullptr) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Still unsigned: the signature covers the extensions, so callers add theirs first and call
    // Sign last.
    return cert;
}

// X509_sign returns the signature's size, or 0 on failure.
void Sign(X509* cert, EVP_PKEY* key) { Check(X509_sign(cert, key, EVP_sha256()) > 0, "signing"); }

std::string ToPem(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM of certificate");
    char* data = nullptr;
    // data points into the BIO's own buffer, so the text is copied by size before bio is freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string ToPem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "PEM of key");
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

struct Authority {
    Key key;
    Cert cert;
    explicit Authority(const std::string& name) : key(NewKey()) {
        cert = NewCertificate(key.get(), name, nullptr);
        Sign(cert.get(), key.get());
    }
};

ServerCertificate IssueServerCertificate(const Authority& ca, const std::string& host,
                                         const std::string& altNames) {
    Key key = NewKey();
    Cert cert = NewCertificate(key.get(), host, ca.cert.get());
    AddExtension(cert.get(), ca.cert.get(), NID_authority_key_identifier, "keyid:always");
    AddExtension(cert.get(), ca.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), ca.cert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), ca.cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), ca.cert.get(), NID_subject_alt_name, altNames.c_str());
    Sign(cert.get(), ca.key.get());
    // The server's own certificate must come first and its issuer second, the order in which a TLS
    // chain is loaded.
    return {ToPem(cert.get()) + ToPem(ca.cert.get()), ToPem(key.get())};
}

// Everything made once per process; the temporary folder goes when the process ends.
struct Store {
    // Members are initialised in this order and later ones read earlier ones, so both authorities
    // must stay above the certificates issued from them.
    Authority trusted{"KySdk Test CA"};
    Authority untrusted{"KySdk Untrusted CA"};
    ServerCertificate trustedServer = IssueServerCertificate(trusted, "localhost", kLocalNames);
    // Right name, wrong issuer: a client that trusts caFile has to fail on the chain. The next one
    // is the reverse, with a trusted issuer and a name other than localhost.
    ServerCertificate untrustedServer = IssueServerCertificate(untrusted, "localhost", kLocalNames);
    ServerCertificate wrongHostServer = IssueServerCertificate(trusted, "wrong.example", "DNS:wrong.example");
    std::string caPem = ToPem(trusted.cert.get());
    std::filesystem::path folder;
    std::string caFile;

    static constexpr const char* kLocalNames = "DNS:localhost,IP:127.0.0.1,IP:127.0.0.2";

    Store() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kysdk-fake-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        Check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
        folder = pattern;
        caFile = (folder / "ca.pem").string();
        // The temporary stream closes at the end of the statement, so the file is written before
        // its path is handed out.
        std::ofstream(caFile, std::ios::binary) << caPem;
    }
    ~Store() {
        std::error_code ignored;
        // The error_code overload is used because an exception leaving a destructor would end the
        // process.
        std::filesystem::remove_all(folder, ignored);
    }
};

Store& TheStore() {
    // Built on first use; the language makes concurrent first callers wait for the one
    // construction.
    static Store store;
    return store;
}

}  // namespace

const std::string& TrustedCaFile() { return TheStore().caFile; }
const std::string& TrustedCaPem() { return TheStore().caPem; }

const ServerCertificate& ServerCertificateFor(CertificateKind kind) {
    Store& store = TheStore();
    switch (kind) {
        case CertificateKind::UntrustedCa: return store.untrustedServer;
        case CertificateKind::WrongHost: return store.wrongHostServer;
        case CertificateKind::Trusted: break;
    }
    return store.trustedServer;
}

// OpenSSL looks at this variable when a context loads its default trust locations, so call this
// before the client does that, and before other threads read the environment.
void TrustTestCa() { setenv("SSL_CERT_FILE", TrustedCaFile().c_str(), 1); }

}  // namespace Fake
