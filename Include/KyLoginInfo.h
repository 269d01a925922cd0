#pragma once
// The login record: where the Lumenhaven system is and how to authenticate with it.
// The caller fills one for KySystemLogin; the library keeps its own copy of it in
// every resource object as that object's connection record.
#include <cstdint>
#include <cstring>

namespace KySdk {

struct KyLoginInfo {
    bool useSsl;              // true: REST requests use HTTPS; false: plain HTTP
    char authToken[512];      // authentication token (may be empty)
    char ipAddress[64];       // host name or address of the server
    char password[64];        // password (may be empty)
    char username[64];        // user name (may be empty)
    uint16_t port;            // server port

    // A new record is all zero.
    KyLoginInfo() { std::memset(static_cast<void*>(this), 0, sizeof(KyLoginInfo)); }

    // A copy takes the flag and the port, and each text field cut to its size less
    // one byte; every byte after a text's end is zero.
    KyLoginInfo(const KyLoginInfo& other) { CopyFrom(other); }

    KyLoginInfo& operator=(const KyLoginInfo& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

private:
    template <std::size_t N>
    static void CopyText(char (&target)[N], const char (&source)[N]) {
        std::size_t length = 0;
        while (length < N - 1 && source[length] != '\0') ++length;
        std::memcpy(target, source, length);
    }

    void CopyFrom(const KyLoginInfo& other) {
        std::memset(static_cast<void*>(this), 0, sizeof(KyLoginInfo));
        useSsl = other.useSsl;
        CopyText(authToken, other.authToken);
        CopyText(ipAddress, other.ipAddress);
        CopyText(password, other.password);
        CopyText(username, other.username);
        port = other.port;
    }
};

}  // namespace KySdk
