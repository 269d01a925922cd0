/*
 * Decides whether a link may be sent to the one server this object describes and, if so, gives the
 * path and query to send. Resolve cuts the link into scheme, authority and rest; IsThisServer then
 * splits the authority into host and port and compares both with the values stored at
 * construction. Nothing changes after construction, so the outcome depends only on the link and
 * those values.
 */
#include "Http/ServerOrigin.h"

#include <algorithm>
#include <cctype>

#include "Core/TextUtilities.h"

namespace KySdk {

namespace {

uint16_t DefaultPort(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

// The length of the scheme at the start of "scheme://...": a letter, then letters,
// digits, "+", "-" and "."; 0 when the text does not begin so.
std::size_t SchemeLength(const std::string& link) {
    const std::size_t colon = link.find("://");
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(link[0]))) return 0;
    const bool schemeCharacters = std::all_of(link.begin() + 1, link.begin() + colon, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    return schemeCharacters ? colon : 0;
}

// A port text of one to five digits up to 65535; an empty text is the default port.
bool ReadPort(const std::string& text, uint16_t defaultPort, uint16_t& port) {
    if (text.empty()) {
        port = defaultPort;
        return true;
    }
    // Five digits at most keep std::stoul from throwing; "65536" gets past this test and fails the
    // next one.
    if (text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const unsigned long value = std::stoul(text);
    if (value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// Splits "host[:port]" or "[v6]:port"; false for a text that is neither.
bool SplitAuthority(const std::string& authority, std::string& host, std::string& port) {
    std::size_t hostEnd = 0;
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string::npos) return false;
        ++hostEnd;
    } else {
        hostEnd = authority.find(':');
        if (hostEnd == std::string::npos) hostEnd = authority.size();
    }
    host = authority.substr(0, hostEnd);
    // Without a ":" the caller's port text stays empty, which ReadPort takes as the scheme's
    // default.
    if (hostEnd == authority.size()) return !host.empty();
    if (authority[hostEnd] != ':') return false;
    port = authority.substr(hostEnd + 1);
    return !host.empty();
}

}  // namespace

ServerOrigin::ServerOrigin(bool secure, const std::string& host, uint16_t port)
    : secure_(secure), host_(ToLower(host)), port_(port) {}

ServerOrigin::LinkKind ServerOrigin::Resolve(const std::string& link, std::string& target) const {
    target.clear();
    // Tested before the fragment is cut, so a control character after "#" refuses the link too.
    if (HoldsControlCharacter(link)) return LinkKind::ControlCharacter;
    const std::string whole = link.substr(0, link.find('#'));
    const std::size_t schemeLength = SchemeLength(whole);
    const bool networkPath = schemeLength == 0 && StartsWith(whole, "//");
    if (schemeLength == 0 && !networkPath) {
        target = StartsWith(whole, "/") ? whole : "/" + whole;
        return LinkKind::OnThisServer;
    }
    const std::size_t authorityStart = networkPath ? 2 : schemeLength + 3;
    const std::size_t authorityEnd = std::min(whole.find_first_of("/?", authorityStart), whole.size());
    const std::string scheme = networkPath ? std::string(secure_ ? "https" : "http") : ToLower(whole.substr(0, schemeLength));
    if (!IsThisServer(scheme, whole.substr(authorityStart, authorityEnd - authorityStart)))
        return LinkKind::OtherAddress;
    target = whole.substr(authorityEnd);
    if (!StartsWith(target, "/")) target = "/" + target;
    return LinkKind::OnThisServer;
}

bool ServerOrigin::IsThisServer(const std::string& scheme, const std::string& authority) const {
    if (scheme != (secure_ ? "https" : "http")) return false;
    std::string host;
    std::string portText;
    uint16_t port = 0;
    // User information ("name@") never forms part of the system's own address.
    if (authority.find('@') != std::string::npos || !SplitAuthority(authority, host, portText)) return false;
    return ReadPort(portText, DefaultPort(scheme), port) && port == port_ && ToLower(host) == host_;
}

}  // namespace KySdk
