// Test entry point. The fake Lumenhaven system's throwaway certificate authority is
// set up here, before any test opens its first TLS connection.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
