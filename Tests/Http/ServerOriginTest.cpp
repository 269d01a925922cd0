// What a link of a server's document names: a path and query on that server, another
// address, or a text that is never sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Http/ServerOrigin.h"

namespace KySdk {
namespace {

using Kind = ServerOrigin::LinkKind;

struct LinkCase {
    std::string link;
    Kind kind;
    std::string target;  // for OnThisServer
};

void ExpectResolved(const ServerOrigin& origin, const std::vector<LinkCase>& cases) {
    for (const auto& item : cases) {
        std::string target = "(unchanged)";
        EXPECT_EQ(origin.Resolve(item.link, target), item.kind) << "link \"" << item.link << "\"";
        EXPECT_EQ(target, item.kind == Kind::OnThisServer ? item.target : std::string()) << "link \"" << item.link << "\"";
    }
}

TEST(ServerOriginTest, LinksOfASecureSystem) {
    const ServerOrigin origin(true, "VMS.example", 8443);
    ExpectResolved(origin, {
        // relative links, as they stand
        {"devices/d-1", Kind::OnThisServer, "/devices/d-1"},
        {"/devices/d-1?start=10&count=5", Kind::OnThisServer, "/devices/d-1?start=10&count=5"},
        {"", Kind::OnThisServer, "/"},
        {"?x=1", Kind::OnThisServer, "/?x=1"},
        {"/data_sources/ds-f#frag", Kind::OnThisServer, "/data_sources/ds-f"},
        {"/items?x=1#frag?y", Kind::OnThisServer, "/items?x=1"},
        {"devices/x?next=https://other.example/", Kind::OnThisServer, "/devices/x?next=https://other.example/"},
        // this system's own address, host without regard to case, scheme too
        {"https://vms.example:8443/devices/d-1?x=1", Kind::OnThisServer, "/devices/d-1?x=1"},
        {"HTTPS://Vms.Example:8443/devices/d-1", Kind::OnThisServer, "/devices/d-1"},
        {"https://vms.example:8443", Kind::OnThisServer, "/"},
        {"https://vms.example:8443?x=1", Kind::OnThisServer, "/?x=1"},
        {"https://vms.example:08443/a", Kind::OnThisServer, "/a"},
        {"//vms.example:8443/a#f", Kind::OnThisServer, "/a"},
        // any other address
        {"http://vms.example:8443/devices/d-1", Kind::OtherAddress, ""},
        {"https://vms.example/devices/d-1", Kind::OtherAddress, ""},
        {"https://vms.example:443/devices/d-1", Kind::OtherAddress, ""},
        {"https://other.example:8443/devices/d-1", Kind::OtherAddress, ""},
        {"https://vms.example.other.example:8443/", Kind::OtherAddress, ""},
        {"https://user@vms.example:8443/", Kind::OtherAddress, ""},
        {"https://vms.example:8443@other.example/", Kind::OtherAddress, ""},
        {"https://vms.example:99999/", Kind::OtherAddress, ""},
        {"https://vms.example:84a3/", Kind::OtherAddress, ""},
        {"//other.example:8443/a", Kind::OtherAddress, ""},
        {"wss://vms.example:8443/events", Kind::OtherAddress, ""},
        {"ftp://vms.example:8443/a", Kind::OtherAddress, ""},
        // never sent
        {std::string("/data_sources/ds-1\0/other", 25), Kind::ControlCharacter, ""},
        {"/devices/d-1\r\nX-Injected: 1", Kind::ControlCharacter, ""},
        {"/devices/d-1\t", Kind::ControlCharacter, ""},
        {"/devices/\x7F", Kind::ControlCharacter, ""},
        {"https://other.example/\n", Kind::ControlCharacter, ""},
    });
}

TEST(ServerOriginTest, DefaultPortsCountAsGivenAndBothSchemesAreAddresses) {
    ExpectResolved(ServerOrigin(true, "vms.example", 443), {
        {"https://vms.example/a", Kind::OnThisServer, "/a"},
        {"https://vms.example:/a", Kind::OnThisServer, "/a"},
        {"https://vms.example:443/a", Kind::OnThisServer, "/a"},
        {"http://vms.example/a", Kind::OtherAddress, ""},
    });
    ExpectResolved(ServerOrigin(false, "127.0.0.1", 80), {
        {"http://127.0.0.1/a?b=1", Kind::OnThisServer, "/a?b=1"},
        {"http://127.0.0.1:80/a", Kind::OnThisServer, "/a"},
        {"https://127.0.0.1/a", Kind::OtherAddress, ""},
        {"https://127.0.0.1:80/a", Kind::OtherAddress, ""},
        {"http://127.0.0.2/a", Kind::OtherAddress, ""},
    });
    ExpectResolved(ServerOrigin(true, "[::1]", 8443), {
        {"https://[::1]:8443/a", Kind::OnThisServer, "/a"},
        {"https://[::2]:8443/a", Kind::OtherAddress, ""},
        {"https://[::1/a", Kind::OtherAddress, ""},
    });
}

}  // namespace
}  // namespace KySdk
