// NewJsonObject: compact, sorted request bodies with correct escaping, written the same
// whatever the process's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "Json/JsonObject.h"
#include "Json/JsonText.h"
#include "Json/NewJsonObject.h"
#include "Core/NumberConversion.h"
#include "Support/CommaLocale.h"

using KySdk::JsonObject;
using KySdk::NewJsonObject;

TEST(NewJsonObjectTest, NewObjectIsAnEmptyObject) {
    EXPECT_EQ(NewJsonObject().GetText(), "{}");
}

// Names are ordered by byte value, not alphabetically: 'B' is 0x42, '_' 0x5F, 'a' 0x61 and 'b'
// 0x62, so a capital comes first and the underscore falls between upper and lower case.
TEST(NewJsonObjectTest, MembersAreCompactAndInAscendingNameOrder) {
    NewJsonObject body;
    body.SetString("b", "x");
    body.SetInt("a", 1);
    body.SetBool("_type", true);
    body.SetNull("B");
    EXPECT_EQ(body.GetText(), R"({"B":null,"_type":true,"a":1,"b":"x"})");
}

// The key alone decides what is replaced. The kind of value may change with it, here from text to
// number to null, and no second "name" may be left behind.
TEST(NewJsonObjectTest, SettingAKeyAgainKeepsOneMemberWithTheNewValue) {
    NewJsonObject body;
    body.SetString("name", "first");
    body.SetInt("name", 2);
    EXPECT_EQ(body.GetText(), R"({"name":2})");
    body.SetNull("name");
    EXPECT_EQ(body.GetText(), R"({"name":null})");
}

TEST(NewJsonObjectTest, EveryKindOfValue) {
    NewJsonObject inner;
    inner.SetString("z", "last");
    inner.SetInt("a", -5);
    NewJsonObject body;
    body.SetObject("object", inner);
    // Arrays keep the order they are given, unlike members: 3 stays before 1. The smallest int is
    // included because its magnitude does not fit an int, so code that negates before writing
    // digits would fail on it.
    body.SetIntArray("ints", {3, 1, std::numeric_limits<int>::min()});
    body.SetIntArray("none", {});
    body.SetStringArray("texts", {"b", "a"});
    body.SetObjectArray("objects", {inner, NewJsonObject()});
    body.SetBool("off", false);
    EXPECT_EQ(body.GetText(),
              R"({"ints":[3,1,-2147483648],"none":[],"object":{"a":-5,"z":"last"},)"
              R"("objects":[{"a":-5,"z":"last"},{}],"off":false,"texts":["b","a"]})");
}

// A setter on the copy must not reach the original, as it would if both shared one store of
// members.
TEST(NewJsonObjectTest, CopiesAreIndependent) {
    NewJsonObject original;
    original.SetInt("a", 1);
    NewJsonObject copy = original;
    copy.SetInt("b", 2);
    EXPECT_EQ(original.GetText(), R"({"a":1})");
    EXPECT_EQ(copy.GetText(), R"({"a":1,"b":2})");
}

TEST(NewJsonObjectTest, TextsAreEscapedAsJsonRequires) {
    struct Row {
        std::string text;
        std::string written;
    };
    const std::vector<Row> rows = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak", R"("line\nbreak")"},
        {"tab\there\r", R"("tab\there\r")"},
        {"\b\f", R"("\b\f")"},
        {std::string("nul\0one\x01\x1f", 9), R"("nul\u0000one\u0001\u001F")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"a/b", R"("a/b")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        NewJsonObject body;
        body.SetString("k", row.text);
        EXPECT_EQ(body.GetText(), "{\"k\":" + row.written + "}");
        // Reading the text back must give the same bytes, so the escapes are checked against the
        // parser as well as against the expected text.
        EXPECT_EQ(JsonObject::Parse(body.GetText()).GetString("k"), row.text);
    }
    NewJsonObject quotedKey;
    quotedKey.SetInt("a\"b", 1);
    EXPECT_EQ(quotedKey.GetText(), R"({"a\"b":1})");
}

TEST(NewJsonObjectTest, SetFloatAsStringWritesTwoDecimalsAsText) {
    struct Row {
        float value;
        const char* written;
    };
    // A float holds -0.125 exactly, halfway between two results, and the tie goes to the even
    // digit: "-0.12", not "-0.13". 359.99f is slightly off 359.99 but still rounds to it.
    const Row rows[] = {{1.5f, R"({"v":"1.50"})"}, {2.0f, R"({"v":"2.00"})"},
                        {-0.125f, R"({"v":"-0.12"})"}, {359.99f, R"({"v":"359.99"})"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        NewJsonObject body;
        body.SetFloatAsString("v", row.value);
        EXPECT_EQ(body.GetText(), row.written);
    }
}

TEST(NewJsonObjectTest, AppendFloatSplicesANumberWithOneDecimal) {
    NewJsonObject fresh;
    fresh.AppendFloat("speed", 1.5f);
    EXPECT_EQ(fresh.GetText(), R"({"speed":1.5})");

    NewJsonObject seek;
    seek.SetString("time", "2024-01-02T03:04:05Z");
    seek.AppendFloat("speed", 2.0f);
    // The number is put in before the closing brace, so "speed" stands after "time" although it
    // sorts before it. In an empty object it gets no leading comma, as in the case above.
    EXPECT_EQ(seek.GetText(), R"({"time":"2024-01-02T03:04:05Z","speed":2.0})");
    EXPECT_DOUBLE_EQ(JsonObject::Parse(seek.GetText()).GetDouble("speed"), 2.0);

    // A later setter re-sorts the text and keeps the number's decimal.
    seek.SetInt("a", 1);
    EXPECT_EQ(seek.GetText(), R"({"a":1,"speed":2.0,"time":"2024-01-02T03:04:05Z"})");
}

TEST(NewJsonObjectTest, AppendFloatNeverBreaksTheJson) {
    NewJsonObject twice;
    twice.AppendFloat("speed", 1.0f);
    // Appending a name that is already there must replace its value, since plain splicing would
    // give the object two "speed" members.
    twice.AppendFloat("speed", -4.0f);
    EXPECT_EQ(twice.GetText(), R"({"speed":-4.0})");

    // JSON has no spelling for infinity or NaN, so both are written as null.
    NewJsonObject notFinite;
    notFinite.AppendFloat("a", std::numeric_limits<float>::infinity());
    notFinite.AppendFloat("b", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(notFinite.GetText(), R"({"a":null,"b":null})");

    NewJsonObject oddKey;
    oddKey.AppendFloat("x\"y", 0.25f);
    // 0.25 is another exact tie: with one decimal it becomes 0.2, the even digit. The quote in the
    // key is escaped although the member is spliced in as text.
    EXPECT_EQ(oddKey.GetText(), R"({"x\"y":0.2})");
    EXPECT_TRUE(JsonObject::Parse(oddKey.GetText()).HasField("x\"y"));
}


TEST(NewJsonObjectLocaleTest, NumbersStayValidJsonUnderACommaDecimalLocale) {
    const KySdk::Testing::CommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << locale.Reason();
    }
    // This checks the premise: if printf still wrote "1.5", the expectations below would pass
    // without showing anything about the locale.
    char printed[16];
    std::snprintf(printed, sizeof(printed), "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5") << "the comma locale is not in effect";

    EXPECT_EQ(KySdk::FormatFixed(1.5, 1), "1.5");
    EXPECT_EQ(KySdk::FormatFixed(2.0, 2), "2.00");

    NewJsonObject body;
    body.SetFloatAsString("position", 1.5f);
    body.AppendFloat("speed", 0.5f);
    EXPECT_EQ(body.GetText(), R"({"position":"1.50","speed":0.5})");
    body.SetInt("a", 1);  // re-parses the spliced number
    EXPECT_EQ(body.GetText(), R"({"a":1,"position":"1.50","speed":0.5})");

    // Reading has to ignore the locale too. A conversion such as strtod would stop at the '.'
    // under a comma locale and give 2 for 2.75.
    const JsonObject reply = JsonObject::Parse(R"({"f":2.75,"m":{"x":0.1,"y":2.0}})");
    EXPECT_DOUBLE_EQ(reply.GetDouble("f"), 2.75);
    EXPECT_EQ(reply.GetObject("m").ToText(), R"({"x":0.1,"y":2.0})");
    EXPECT_EQ(reply.GetStringMap("m").at("x"), "0.1");
}
