#pragma once
// The address of the one server that a client talks to (scheme, host and port), and
// what a link of that server's documents names in its terms: a path and query on it,
// another address, or a text that is no link to send at all. Every request the library
// sends goes through this test, so a document cannot send a request, a credential or a
// token anywhere but to the system it came from.
#include <cstdint>
#include <string>

namespace KySdk {

class ServerOrigin {
public:
    enum class LinkKind {
        OnThisServer,      // the link's path and query on this server
        OtherAddress,      // an absolute link that names another scheme, host or port
        ControlCharacter,  // a NUL, CR, LF or another control character: never sent
    };

    // `host` as the client was made for it (compared without regard to case).
    ServerOrigin(bool secure, const std::string& host, uint16_t port);

    // What the link names. For OnThisServer, `target` is the path and query to send:
    // a relative link as it stands ("/" put in front of one without it), an absolute
    // link ("http://" or "https://" with this server's scheme, host and port, the
    // default port of the scheme counted as given, or "//" and the host) less its
    // scheme and host; the fragment is dropped in both cases.
    LinkKind Resolve(const std::string& link, std::string& target) const;

private:
    // Whether "scheme://authority" names this server (the scheme in lower case).
    bool IsThisServer(const std::string& scheme, const std::string& authority) const;

    bool secure_;
    std::string host_;  // ASCII letters in lower case
    uint16_t port_;
};

}  // namespace KySdk
