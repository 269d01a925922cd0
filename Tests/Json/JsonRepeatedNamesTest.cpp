// Documents in which an object names a member twice: the getters give one value per
// name, the same for the document and for its text written out and read again, also
// for objects with many members (where the parser's sort mixes members of one name).
#include <gtest/gtest.h>

#include <string>

#include "Json/JsonObject.h"

namespace KySdk {
namespace {

// An object with `count` members "m00".."mNN" and "_links" twice, around them.
std::string ManyMembersWithRepeatedLinks(int count) {
    std::string text = R"({"_links":{"self":"/first"},)";
    for (int i = 0; i < count; ++i) text += "\"m" + std::to_string(100 + i) + "\":" + std::to_string(i) + ",";
    return text + R"("_links":{"self":"/second"},"id":"x"})";
}

TEST(JsonRepeatedNamesTest, WrittenAndReadAgainGivesTheSameValues) {
    // The shape the fuzzer found: a data session whose "_links" occurs twice among more
    // than sixteen members.
    const std::string found =
        R"({"_type":"DataSession","id":"sess-1","speed":1,"quality":80,"x_resolution":640,"y_resolution":480,)"
        R"("data_interface":{"protocol":"mjpeg-pull","format":"jpeg","framerate":11,"bitrate_type":"D",)"
        R"("protocol":"mjpeg-pull","format":"jpeg","framerate":10,"bitrate":2000000,)"
        R"("_links":{"/tarno/rel/endpoint":"/data_sessions/sess-1/mjpeg"}},)"
        R"("_links":{"self":"/data_sessions/sess-1","/":2000000,"x_resolution":640,"y_resolution":480,)"
        R"("multicast":false,"transcoded":true,"_links":{"/tarno/rel/endpoint":"/e"}},)"
        R"("_links":{"self":"/data_sessions/sess-1","edit":"/data_sessions/sess-1","/tarno/rel/live":"/l"}})";
    for (const std::string& text : {found, ManyMembersWithRepeatedLinks(20), ManyMembersWithRepeatedLinks(200),
                                    std::string(R"({"a":null,"a":"later","b":[{"c":1,"c":2}]})")}) {
        SCOPED_TRACE(text.substr(0, 60));
        const JsonObject document = JsonObject::Parse(text);
        const JsonObject again = JsonObject::Parse(document.ToText());
        EXPECT_EQ(again.ToText(), document.ToText());
        EXPECT_EQ(again.GetLink("self"), document.GetLink("self"));
        EXPECT_EQ(again.GetObject("_links").ToText(), document.GetObject("_links").ToText());
        EXPECT_EQ(again.GetObject("data_interface").GetInt("framerate"),
                  document.GetObject("data_interface").GetInt("framerate"));
    }
}

TEST(JsonRepeatedNamesTest, TheFirstMemberOfANameWins) {
    const JsonObject document = JsonObject::Parse(R"({"n":3,"n":7})");
    EXPECT_EQ(document.GetInt("n"), 3);
    EXPECT_EQ(JsonObject::Parse(document.ToText()).GetInt("n"), 3);
}

// The fuzzer's second finding: an export whose "size" is 7e3400320 (beyond a double).
TEST(JsonRepeatedNamesTest, ANumberBeyondTheRangeOfADoubleReadsAsAbsent) {
    const JsonObject document = JsonObject::Parse(R"({"size":7e3400320,"list":[1e999,-1e999],"id":"ex-1"})");
    const JsonObject again = JsonObject::Parse(document.ToText());
    EXPECT_EQ(document.GetDouble("size"), 0.0);
    EXPECT_EQ(document.GetInt("size"), 0);
    EXPECT_FALSE(document.HasField("size") && document.GetDouble("size") != 0.0);
    EXPECT_EQ(again.GetDouble("size"), document.GetDouble("size"));
    EXPECT_EQ(again.ToText(), document.ToText());
    EXPECT_EQ(document.GetString("id"), "ex-1");
}

}  // namespace
}  // namespace KySdk
