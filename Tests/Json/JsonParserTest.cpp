// ParseJsonText: the JSON of the replies, read with members of one name kept in the
// order of the text, with a nesting limit and without exceptions leaking as crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Json/JsonParser.h"
#include "Json/JsonText.h"

namespace KySdk {
namespace {

struct Accepted {
    std::string text;
    std::string compact;  // ToCompactJson of the parsed value, and what the measured writer gives
};

TEST(JsonParserTest, ValuesOfEveryKindReadAsTheHttpLibraryReadsThem) {
    const std::vector<Accepted> cases = {
        {R"( {"b" : 1 , "a":[true,false,null] } )", R"({"a":[true,false,null],"b":1})"},
        {"\t\r\n[]\n", "[]"},
        {"{}", "{}"},
        {R"({"z":{"y":[{"b":1,"a":2},{"d":[3,{"c":4}]}],"x":{}},"a":[[],[1,[2]],{"f":[]}]})",
         R"({"a":[[],[1,[2]],{"f":[]}],"z":{"x":{},"y":[{"a":2,"b":1},{"d":[3,{"c":4}]}]}})"},
        {R"("caf\u00e9 \"q\" \\ \/ \b\f\n\r\t")", "\"caf\xC3\xA9 \\\"q\\\" \\\\ / \\b\\f\\n\\r\\t\""},
        {"\"caf\xC3\xA9\"", "\"caf\xC3\xA9\""},
        {R"("\u0001\u001f")", R"("\u0001\u001F")"},
        {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
        {R"("\ud83dx")", "\"\xEF\xBF\xBDx\""},           // a high surrogate alone
        {R"("\ude00")", "\"\xEF\xBF\xBD\""},             // a low surrogate alone
        {R"("\ud83d\u0041")", "\"\xEF\xBF\xBD" "A\""},   // a high surrogate before another escape
        {"0", "0"},
        {"-0", "0"},
        {"-5", "-5"},
        {"9223372036854775807", "9223372036854775807"},
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551616", "18446744073709551616.0"},
        {"2.5", "2.5"},
        {"1.0", "1.0"},
        {"-1E+2", "-100.0"},
        {"1e-400", "0.0"},
        {"1e400", "null"},  // infinity, which JSON cannot carry
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        web::json::value parsed;
        ASSERT_TRUE(TryParseJsonText(item.text, parsed));
        EXPECT_EQ(ToCompactJson(parsed), item.compact);
        ASSERT_EQ(CompactJsonLength(parsed), item.compact.size());
        std::string written(item.compact.size(), '\0');
        WriteCompactJson(parsed, written.data());
        EXPECT_EQ(written, item.compact);
    }
}

// The HTTP library's own writer gives the same text for a parsed text as for one that
// it read itself: escaped where a character needs it, as it stands elsewhere.
TEST(JsonParserTest, TextsWriteOutAsTheHttpLibraryWritesThem) {
    const std::vector<std::string> cases = {
        R"("plain")", R"("")", R"("a \"quote\"")", R"("back\\slash")", R"("\n\t\u0001")", R"("\/")",
        R"("\u0041")", "\"caf\xC3\xA9\"", R"("caf\u00e9")", R"({"na\"me":["x\\y","z"]})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseJsonText(text).serialize(), web::json::value::parse(text).serialize());
    }
}

TEST(JsonParserTest, IntegersKeepTheirKindAndFractionsBecomeDoubles) {
    EXPECT_TRUE(ParseJsonText("7").as_number().is_int64());
    EXPECT_TRUE(ParseJsonText("-7").as_number().is_int64());
    EXPECT_TRUE(ParseJsonText("18446744073709551615").as_number().is_uint64());
    EXPECT_FALSE(ParseJsonText("18446744073709551615").as_number().is_int64());
    EXPECT_FALSE(ParseJsonText("7.0").as_number().is_integral());
    EXPECT_FALSE(ParseJsonText("7e0").as_number().is_integral());
    EXPECT_TRUE(ParseJsonText("-1e400").is_null());  // beyond a double: read as absent
}

TEST(JsonParserTest, TextsThatAreNotOneJsonValueAreRefused) {
    const std::vector<std::string> cases = {
        "", " ", "{", "}", "[1,]", R"({"a":1,})", R"({"a" 1})", R"({a:1})", "[1 2]", "tru", "nul", "true x",
        "01", "1.", ".5", "+1", "-", "1e", "1e+", "NaN", "Infinity", R"("\x")", R"("\u12")", R"("\u12g4")",
        "\"a\tb\"", "\"open", "/*c*/1", "1 //c", R"({"a":1}{"b":2})", std::string("[1]\0", 4),
    };
    for (const auto& text : cases) {
        web::json::value parsed = web::json::value::string("untouched");
        EXPECT_FALSE(TryParseJsonText(text, parsed)) << text;
        EXPECT_EQ(parsed.as_string(), "untouched") << text;
    }
    EXPECT_THROW(ParseJsonText("[1,]"), JsonSyntaxError);
}

TEST(JsonParserTest, FaultNamesItsByteOffset) {
    try {
        ParseJsonText(R"({"a":[1,2,x]})");
        FAIL() << "parsed";
    } catch (const JsonSyntaxError& error) {
        EXPECT_EQ(std::string(error.what()), "JSON syntax error at byte 10: not a JSON value");
    }
}

// Nesting is read up to MaximumJsonDepth (128) levels; deeper texts, up to a megabyte of
// opening brackets, are refused without exhausting the stack.
TEST(JsonParserTest, NestingDeeperThanTheLimitIsRefused) {
    const auto nested = [](size_t depth, const std::string& open, const std::string& close) {
        std::string text;
        for (size_t i = 0; i < depth; ++i) text += open;
        text += "1";
        for (size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    web::json::value parsed;
    EXPECT_TRUE(TryParseJsonText(nested(MaximumJsonDepth, "[", "]"), parsed));
    EXPECT_TRUE(TryParseJsonText(nested(MaximumJsonDepth, R"({"a":)", "}"), parsed));
    EXPECT_FALSE(TryParseJsonText(nested(MaximumJsonDepth + 1, "[", "]"), parsed));
    EXPECT_FALSE(TryParseJsonText(nested(MaximumJsonDepth + 1, R"({"a":)", "}"), parsed));
    EXPECT_FALSE(TryParseJsonText(std::string(1 << 20, '['), parsed));
}

// Zeros in an array: the array counts as one value too.
std::string ArrayOfValues(size_t values) {
    std::string text = "[";
    for (size_t i = 1; i < values; ++i) text += i == 1 ? "0" : ",0";
    return text + "]";
}

// An object whose members hold values-1 zeros (a member counts as its value).
std::string ObjectOfValues(size_t values) {
    std::string text = "{";
    for (size_t i = 1; i < values; ++i) text += (i == 1 ? "\"m\":0" : ",\"m\":0");
    return text + "}";
}

// A document may hold MaximumJsonValues (1,000,000) values, elements and members of any
// kind counted; one more is refused, so that no text of a few megabytes parses into
// gigabytes.
TEST(JsonParserTest, DocumentOfMoreThanAMillionValuesIsRefused) {
    EXPECT_EQ(MaximumJsonValues, 1000000u);
    EXPECT_EQ(ParseJsonText(ArrayOfValues(MaximumJsonValues)).size(), MaximumJsonValues - 1);
    EXPECT_THROW(ParseJsonText(ArrayOfValues(MaximumJsonValues + 1)), JsonTooLargeError);
    EXPECT_EQ(ParseJsonText(ObjectOfValues(MaximumJsonValues)).size(), MaximumJsonValues - 1);
    EXPECT_THROW(ParseJsonText(ObjectOfValues(MaximumJsonValues + 1)), JsonTooLargeError);
}

// Members sorted by name; members of one name in the order of the text, in objects of
// every size, also past the 16 with which the HTTP library's own (unstable) sort stops
// keeping them.
TEST(JsonParserTest, MembersOfOneNameKeepTheOrderOfTheText) {
    for (const int repeated : {1, 2, 5, 15, 20, 21, 50}) {  // 4 to 77 members
        SCOPED_TRACE(repeated);
        std::string text = R"({"z":-1,)";
        std::vector<int> expected;
        for (int i = 0; i < repeated; ++i) {
            text += R"("a":)" + std::to_string(i) + (i % 2 == 0 ? R"(,"y":{"b":0,"a":0},)" : ",");
            expected.push_back(i);
        }
        text += R"("b":-2})";
        const web::json::value parsed = ParseJsonText(text);
        std::vector<std::string> names;
        std::vector<int> values;
        for (const auto& member : parsed.as_object()) {
            names.push_back(member.first);
            if (member.first == "a") values.push_back(member.second.as_integer());
        }
        EXPECT_EQ(values, expected);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(names.back(), "z");
        EXPECT_EQ(parsed.at("a").as_integer(), 0) << "the HTTP library's own lookup finds the first too";
        EXPECT_EQ(ToCompactJson(parsed.at("y")), R"({"a":0,"b":0})");
        EXPECT_EQ(ToCompactJson(ParseJsonText(ToCompactJson(parsed))), ToCompactJson(parsed));
    }
}

}  // namespace
}  // namespace KySdk
