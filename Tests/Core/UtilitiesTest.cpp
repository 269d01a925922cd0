// Base64 texts, random UUID texts and UTC time texts.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "Core/Utilities.h"

using namespace KySdk;

namespace {

// Three bytes become four characters. One byte left over gives two characters and "==", two give
// three and "=", so the four bytes of "abcd" need eight characters.
TEST(UtilitiesTest, Base64EncodesGroupsOfThreeBytesWithPadding) {
    const struct {
        // A std::string can hold a NUL byte, but the row with one has to state its length, since a
        // plain literal would end there.
        std::string bytes;
        const char* text;
    } table[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {"admin:secret", "YWUkaM59x0YpbvG0"},
        {std::string("\0", 1), "AA=="},
        {"\xff", "/w=="},
        {"\xff\xfe", "//4="},
        {"\xfb\xff\xbf", "+/+/"},
        {"J\xc3\xb6rg", "SsO2cmc="},  // a user name with a UTF-8 letter
    };
    for (const auto& row : table) EXPECT_EQ(Base64Encode(row.bytes), row.text) << row.text;
}

TEST(UtilitiesTest, NewUuidStringIsARandomVersionFourUuid) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string uuid = NewUuidString();
        ASSERT_EQ(uuid.size(), 36u);
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        // Index 14 follows 8 + 1 + 4 + 1 characters and holds the version. Index 19 starts the
        // next group, whose first digit may be only 8, 9, a or b.
        EXPECT_EQ(uuid[14], '4');
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

// The rows cover the last second of a day and the first of the next, a leap day in a century year,
// and a time before 1970.
TEST(UtilitiesTest, FormatUtcTimeWritesTheUtcTimeText) {
    const struct {
        int64_t seconds;
        const char* text;
    } table[] = {
        {0, "1970-01-01T00:00:00Z"},
        {86399, "1970-01-01T23:59:59Z"},
        {86400, "1970-01-02T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {4102444799, "2099-12-31T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
    };
    for (const auto& row : table) EXPECT_EQ(FormatUtcTime(row.seconds), row.text) << row.seconds;
}

TEST(UtilitiesTest, FormatUtcTimeOfAnUnconvertibleTimeIsEmpty) {
    // The year of this time does not fit the calendar fields, so the conversion fails and the
    // result is an empty text.
    EXPECT_EQ(FormatUtcTime(INT64_MAX), "");
}

}  // namespace
