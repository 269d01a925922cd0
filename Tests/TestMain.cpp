// Test entry point. The fake Lumenhaven system's throwaway certificate authority is
// set up here, before any test opens its first TLS connection: OpenSSL clients (the
// library's HTTP and WebSocket clients among them) read SSL_CERT_FILE when they load
// their default trust store, so every TLS connection of the process validates the fake
// server's certificate against that CA. With KYSDK_TEST_AUDIT_LOG set, every test logs
// at Trace for the log audit (Support/AuditLog.h).
#include <gtest/gtest.h>

#include "FakeLumenhaven/FakeCertificates.h"
#include "Support/AuditLog.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Fake::TrustTestCa();
    KySdk::Testing::InstallAuditListener();
    return RUN_ALL_TESTS();
}
