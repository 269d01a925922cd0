// Test entry point. The fake Lumenhaven system's throwaway certificate authority is
// set up here, before any test opens its first TLS connection: OpenSSL clients (the
// library's HTTP and WebSocket clients among them) read SSL_CERT_FILE when they load
// their default trust store, so every TLS connection of the process validates the fake
// server's certificate against that CA.
#include <gtest/gtest.h>

#include "FakeLumenhaven/FakeCertificates.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Fake::TrustTestCa();
    return RUN_ALL_TESTS();
}
