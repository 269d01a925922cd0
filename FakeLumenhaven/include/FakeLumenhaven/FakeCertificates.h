#pragma once
// Throwaway certificates for the fake server, made in memory with OpenSSL on first
// use and kept for the whole process (key generation is the slow part). The trusted
// CA's certificate is written to a temporary file that OpenSSL clients are pointed at
// through SSL_CERT_FILE; the files are removed when the process ends.
#include <string>

namespace Fake {

enum class CertificateKind {
    Trusted,      // for "localhost" and 127.0.0.1, issued by the trusted test CA
    UntrustedCa,  // for "localhost" and 127.0.0.1, issued by a CA that nobody trusts
    WrongHost,    // issued by the trusted test CA, but for "wrong.example" only
};

struct ServerCertificate {
    std::string certificatePem;  // the server certificate followed by its issuer
    std::string privateKeyPem;
};

// The PEM files of the trusted test CA (made on first call).
const std::string& TrustedCaFile();
const std::string& TrustedCaPem();
// The certificate and key the server presents for a kind (made on first call).
const ServerCertificate& ServerCertificateFor(CertificateKind kind);
// Points OpenSSL's default verify paths (and so every client here) at the trusted CA
// file. Call before the first TLS connection of the process. It sets SSL_CERT_FILE for
// the whole process, so every TLS client in it trusts the test CA (and only that CA);
// code that must keep the process's own trust talks to the fake over plain HTTP instead
// (a login record with useSsl false), which the same port serves.
void TrustTestCa();

}  // namespace Fake
