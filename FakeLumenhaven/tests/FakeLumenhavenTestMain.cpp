// Entry point of the fake's own tests: trust the throwaway certificate authority before
// any client opens its first TLS connection (OpenSSL reads SSL_CERT_FILE then).
#include <gtest/gtest.h>

#include "FakeLumenhaven/FakeCertificates.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Fake::TrustTestCa();
    return RUN_ALL_TESTS();
}
