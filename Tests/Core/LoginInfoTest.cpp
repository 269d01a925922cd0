// The public login record and the library's copies of it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "KyLoginInfo.h"
#include "Core/LoginInfo.h"

namespace KySdk {
namespace {

// Programs built against the public header rely on this layout, so moving or resizing a field
// breaks them.
TEST(LoginInfoTest, FieldsStandInTheirOrderWithTheirSizes) {
    EXPECT_EQ(offsetof(KyLoginInfo, useSsl), 0u);
    EXPECT_EQ(offsetof(KyLoginInfo, authToken), 1u);
    EXPECT_EQ(offsetof(KyLoginInfo, ipAddress), 513u);
    EXPECT_EQ(offsetof(KyLoginInfo, password), 577u);
    EXPECT_EQ(offsetof(KyLoginInfo, username), 641u);
    // The username ends at 641 + 64 = 705. The two-byte port needs an even offset, so one padding
    // byte comes before it, and 706 + 2 gives the size of 708.
    EXPECT_EQ(offsetof(KyLoginInfo, port), 706u);
    EXPECT_EQ(sizeof(KyLoginInfo().authToken), 512u);
    EXPECT_EQ(sizeof(KyLoginInfo().ipAddress), 64u);
    EXPECT_EQ(sizeof(KyLoginInfo().password), 64u);
    EXPECT_EQ(sizeof(KyLoginInfo().username), 64u);
    EXPECT_EQ(sizeof(uint16_t), sizeof(KyLoginInfo().port));
    EXPECT_EQ(sizeof(KyLoginInfo), 708u);
}

TEST(LoginInfoTest, NewRecordIsAllZero) {
    const KyLoginInfo info;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    // Going byte by byte also covers the padding at offset 705, which no field check would reach.
    for (size_t i = 0; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(LoginInfoTest, CopyCutsUnterminatedTextsToTheirFieldsLessOneByte) {
    KyLoginInfo source;
    source.useSsl = true;
    source.port = 8443;
    // The texts fill their arrays to the last byte, so a copy that looked for a terminator would
    // run on into the next field.
    std::memset(source.authToken, 'a', sizeof source.authToken);  // no NUL at all
    std::memset(source.ipAddress, 'h', sizeof source.ipAddress);
    std::strcpy(source.password, "pw");
    std::memset(source.username, 'u', sizeof source.username);

    const LoginInfoPtr copy = CopyLoginInfo(source);
    EXPECT_TRUE(copy->useSsl);
    EXPECT_EQ(copy->port, 8443);
    // Reading the array as a text works only because the copy ends in NUL: 512 bytes become 511
    // characters and the terminator.
    EXPECT_EQ(std::string(copy->authToken), std::string(511, 'a'));
    EXPECT_EQ(std::string(copy->ipAddress), std::string(63, 'h'));
    EXPECT_STREQ(copy->password, "pw");
    // The terminator is at index 2, so this looks one byte further and shows that the rest of the
    // field is zero too.
    EXPECT_EQ(copy->password[3], '\0');
    EXPECT_EQ(std::string(copy->username), std::string(63, 'u'));

    // Assignment and copy construction have to cut the texts by the same rule as CopyLoginInfo.
    KyLoginInfo assigned;
    assigned = source;
    EXPECT_EQ(std::string(assigned.authToken), std::string(511, 'a'));
    KyLoginInfo constructed(source);
    EXPECT_EQ(std::string(constructed.username), std::string(63, 'u'));
}

TEST(LoginInfoTest, ClearZeroFillsEveryField) {
    KyLoginInfo info;
    info.useSsl = true;
    info.port = 443;
    std::strcpy(info.authToken, "auth_token=secret");
    std::strcpy(info.password, "pw");
    // The whole record must be zero afterwards, not just the first byte of each text, or parts of
    // the token and password would stay in memory.
    ClearLoginInfo(info);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    for (size_t i = 0; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
    FreeLoginInfo(nullptr);  // ignored
}

}  // namespace
}  // namespace KySdk
