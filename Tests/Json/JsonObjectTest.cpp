// JsonObject: typed getters by key that never throw, hypermedia getters, sharing.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Json/JsonObject.h"

using KySdk::JsonObject;

namespace {

// One document holding a member of every JSON type, a null and a repeated name.
const char* const kDocument = R"({
    "text": "caf\u00e9 \"x\"",
    "int": 42,
    "negative": -7,
    "fraction": 2.9,
    "negative_fraction": -2.9,
    "huge": 1e300,
    "tiny": -1e300,
    "big_integer": 4294967297,
    "bigger_integer": 18446744073709551615,
    "flag": true,
    "nothing": null,
    "object": {"inner": "value"},
    "array": [1, "two", 3.7, {"four": 4}, null, [5]],
    "Case": "upper"
})";

}  // namespace

// A default-built object has no document behind it, yet each getter must return its type's
// default, and ToText must still write a valid empty object.
TEST(JsonObjectTest, EmptyObjectGivesEveryDefault) {
    const JsonObject empty;
    EXPECT_FALSE(empty.HasContent());
    EXPECT_FALSE(empty.HasField("a"));
    EXPECT_EQ(empty.GetString("a"), "");
    EXPECT_EQ(empty.GetInt("a"), 0);
    EXPECT_FALSE(empty.GetBool("a"));
    EXPECT_EQ(empty.GetDouble("a"), 0.0);
    EXPECT_EQ(empty.GetFloat("a"), 0.0f);
    EXPECT_FALSE(empty.GetObject("a").HasContent());
    EXPECT_TRUE(empty.GetObjectArray("a").empty());
    EXPECT_TRUE(empty.GetStringArray("a").empty());
    EXPECT_TRUE(empty.GetIntArray("a").empty());
    EXPECT_TRUE(empty.GetStringMap("a").empty());
    EXPECT_EQ(empty.GetLink("self"), "");
    EXPECT_FALSE(empty.GetEmbedded("x").HasContent());
    EXPECT_EQ(empty.ToText(), "{}");
}

TEST(JsonObjectTest, HasContentNeedsAtLeastOneMember) {
    EXPECT_FALSE(JsonObject::Parse("{}").HasContent());
    EXPECT_TRUE(JsonObject::Parse(R"({"a":1})").HasContent());
}

// Parse doesn't report a failure: broken text and valid JSON of another kind both end as an object
// with a null document. Callers that need to tell failure from "{}" can't use HasContent, which is
// false for both.
TEST(JsonObjectTest, TextThatIsNotAnObjectGivesAnEmptyObject) {
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "12", "null", "{\"a\":"}) {
        SCOPED_TRACE(text);
        const JsonObject parsed = JsonObject::Parse(text);
        EXPECT_FALSE(parsed.HasContent());
        EXPECT_EQ(parsed.GetDocument(), nullptr);
    }
    // The same rule holds for the constructors: an array value and a default-built Document both
    // give an object without content.
    EXPECT_FALSE(JsonObject(web::json::value::array()).HasContent());
    EXPECT_FALSE(JsonObject(JsonObject::Document()).HasContent());
}

TEST(JsonObjectTest, GettersReadTheirOwnType) {
    const JsonObject json = JsonObject::Parse(kDocument);
    EXPECT_EQ(json.GetString("text"), "caf\xc3\xa9 \"x\"");
    EXPECT_EQ(json.GetInt("int"), 42);
    EXPECT_EQ(json.GetInt("negative"), -7);
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2, not -3.
    EXPECT_EQ(json.GetInt("fraction"), 2);
    EXPECT_EQ(json.GetInt("negative_fraction"), -2);
    EXPECT_DOUBLE_EQ(json.GetDouble("fraction"), 2.9);
    EXPECT_EQ(json.GetDouble("int"), 42.0);
    EXPECT_FLOAT_EQ(json.GetFloat("fraction"), 2.9f);
    EXPECT_TRUE(json.GetBool("flag"));
    EXPECT_EQ(json.GetObject("object").GetString("inner"), "value");
    // Array getters keep the elements of their own type and skip the rest without leaving gaps.
    // From this mixed array the text getter takes "two", and the integer getter takes 1 and 3.7,
    // cut to 3; the 4 and 5 inside nested values aren't reached.
    EXPECT_EQ(json.GetStringArray("array"), (std::vector<std::string>{"two"}));
    EXPECT_EQ(json.GetIntArray("array"), (std::vector<int>{1, 3}));
    const auto objects = json.GetObjectArray("array");
    // ASSERT stops the test here, since the next line indexes the first element.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].GetInt("four"), 4);
}

TEST(JsonObjectTest, NumbersBeyondTheRangeSaturate) {
    const JsonObject json = JsonObject::Parse(kDocument);
    EXPECT_EQ(json.GetInt("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(json.GetInt("tiny"), std::numeric_limits<int>::min());
    // 4294967297 is 2^32 + 1, so keeping only the low 32 bits would give 1. The getter must clamp
    // to the largest int instead.
    EXPECT_EQ(json.GetInt("big_integer"), std::numeric_limits<int>::max());
    // This is 2^64 - 1, which would turn into -1 if read as a signed 64-bit number.
    EXPECT_EQ(json.GetInt("bigger_integer"), std::numeric_limits<int>::max());
    EXPECT_EQ(json.GetFloat("huge"), std::numeric_limits<float>::max());
    // The lower bound is minus max(), because numeric_limits<float>::min() is the smallest
    // positive normal value, not the most negative one.
    EXPECT_EQ(json.GetFloat("tiny"), -std::numeric_limits<float>::max());
    EXPECT_EQ(JsonObject::Parse(R"({"a":[1e300,-1e300]})").GetIntArray("a"),
              (std::vector<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
}

// HasField tells a null member from a missing one; the value getters don't, and give the same
// default for both.
TEST(JsonObjectTest, NullCountsAsPresentButGivesDefaults) {
    const JsonObject json = JsonObject::Parse(kDocument);
    EXPECT_TRUE(json.HasField("nothing"));
    EXPECT_EQ(json.GetString("nothing"), "");
    EXPECT_EQ(json.GetInt("nothing"), 0);
    EXPECT_FALSE(json.GetBool("nothing"));
    EXPECT_EQ(json.GetDouble("nothing"), 0.0);
    EXPECT_FALSE(json.GetObject("nothing").HasContent());
    EXPECT_TRUE(json.GetStringMap("nothing").empty());
}

// Every getter asked for every member of another type gives its default, never throws.
TEST(JsonObjectTest, WrongTypesAndMissingKeysGiveDefaults) {
    const JsonObject json = JsonObject::Parse(kDocument);
    const std::vector<std::string> notText = {"int", "fraction", "flag", "object", "array", "missing"};
    for (const auto& key : notText) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json.GetString(key), "");
    }
    // "flag" is in this list because true isn't converted to 1.
    const std::vector<std::string> notNumber = {"text", "flag", "object", "array", "missing"};
    for (const auto& key : notNumber) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json.GetInt(key), 0);
        EXPECT_EQ(json.GetDouble(key), 0.0);
        EXPECT_EQ(json.GetFloat(key), 0.0f);
    }
    // One list serves six getters, so it leaves out the keys for which one of them has a real
    // answer, such as "flag" for GetBool or "array" for GetIntArray. The lines after the loop
    // check some of those keys with the other getters.
    const std::vector<std::string> notOther = {"text", "int", "missing"};
    for (const auto& key : notOther) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(json.GetBool(key));
        EXPECT_FALSE(json.GetObject(key).HasContent());
        EXPECT_TRUE(json.GetObjectArray(key).empty());
        EXPECT_TRUE(json.GetStringArray(key).empty());
        EXPECT_TRUE(json.GetIntArray(key).empty());
        EXPECT_TRUE(json.GetStringMap(key).empty());
    }
    EXPECT_FALSE(json.GetObject("array").HasContent());
    EXPECT_TRUE(json.GetObjectArray("object").empty());
    EXPECT_FALSE(json.GetBool("int"));
    EXPECT_FALSE(json.HasField("missing"));
}

TEST(JsonObjectTest, KeysAreCaseSensitive) {
    const JsonObject json = JsonObject::Parse(kDocument);
    EXPECT_EQ(json.GetString("Case"), "upper");
    EXPECT_EQ(json.GetString("case"), "");
    EXPECT_FALSE(json.HasField("TEXT"));
}

TEST(JsonObjectTest, ParsedMembersAreInAscendingNameOrder) {
    const JsonObject json = JsonObject::Parse(R"({"b":1,"a":{"z":1,"y":2},"C":3,"_links":{}})");
    std::vector<std::string> names;
    for (const auto& member : json.GetDocument()->as_object()) {
        names.push_back(member.first);
    }
    // Names are ordered by byte value: capitals come before the underscore, and the underscore
    // before small letters.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "_links", "a", "b"}));
    EXPECT_EQ(json.ToText(), R"({"C":3,"_links":{},"a":{"y":2,"z":1},"b":1})");
}

// GetString differs from the other getters: it goes on past a null to a later member of the same
// name. GetInt reads only the first "n", which is text, so it gives 0 and not the 5 that follows.
TEST(JsonObjectTest, GetStringPassesOverNullForALaterMemberOfTheSameName) {
    const JsonObject json = JsonObject::Parse(R"({"name":null,"name":"second","n":"x","n":5})");
    EXPECT_EQ(json.GetString("name"), "second");
    EXPECT_EQ(json.GetInt("n"), 0);  // the other getters stop at the first member
}

// Of n members that share a name, the first in the text is the one every getter reads,
// for any n (the HTTP library's own reader loses the order from 17 on), in nested
// objects too, and again after the document has been written out and read back.
TEST(JsonObjectTest, FirstMemberOfANameWinsHoweverManyShareIt) {
    // 16 and 17 stand on either side of the size at which the library's own reader stops keeping
    // the order; the larger counts go well beyond it.
    for (int count : {2, 16, 17, 40, 300}) {
        SCOPED_TRACE("members per name: " + std::to_string(count));
        std::string members;
        // Each round adds one member under each of six names, carrying the round's number, so a
        // getter that picks a later duplicate shows which one it took. Inside "m" the name "k" is
        // repeated as well, with -1 second, and the map must keep the first.
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            members += R"("n":)" + n + R"(,"s":"v)" + n + R"(","z":)" + n + R"(,"o":{"i":)" + n + R"(},"m":{"k":)" +
                       n + R"(,"k":-1},"a":[)" + n + "],";
        }
        // The generated members end in a comma, so "inner" and "end" are needed after them to keep
        // the text valid JSON.
        const std::string text = "{" + members + R"("inner":{)" + members + R"("end":true}})";
        const JsonObject parsed = JsonObject::Parse(text);
        const JsonObject again = JsonObject::Parse(parsed.ToText());
        for (const JsonObject& document : {parsed, again, parsed.GetObject("inner"), again.GetObject("inner")}) {
            // 0 is also the default for a missing number, so the checks on "s", "a" and "m" below
            // are the ones that prove the first member was really found.
            EXPECT_EQ(document.GetInt("n"), 0);
            EXPECT_EQ(document.GetDouble("z"), 0.0);
            EXPECT_EQ(document.GetString("s"), "v0");
            EXPECT_EQ(document.GetObject("o").GetInt("i"), 0);
            EXPECT_EQ(document.GetIntArray("a"), std::vector<int>{0});
            EXPECT_EQ(document.GetStringMap("m"), (std::map<std::string, std::string>{{"k", "0"}}));
        }
        EXPECT_EQ(again.ToText(), parsed.ToText());
    }
}

TEST(JsonObjectTest, GetStringMapGivesTheJsonTextOfEachValue) {
    const JsonObject json = JsonObject::Parse(
        R"({"properties":{"k":"v","n":1,"f":1.5,"t":true,"z":null,"o":{"b":1,"a":[1,"x"]},"q":"a\"b\n"}})");
    // Values are JSON text, not plain strings: v keeps its quotes and is 3 characters long, null
    // becomes the word null, and a nested object is written compactly with its names sorted, so
    // "b" then "a" comes out as "a" then "b".
    const auto map = json.GetStringMap("properties");
    const std::map<std::string, std::string> expected = {
        {"k", "\"v\""},  {"n", "1"},    {"f", "1.5"},
        {"t", "true"},   {"z", "null"}, {"o", R"({"a":[1,"x"],"b":1})"},
        {"q", R"("a\"b\n")"},
    };
    EXPECT_EQ(map, expected);
    EXPECT_EQ(map.at("k").size(), 3u);
}

TEST(JsonObjectTest, GetLinkReadsTextUnderLinks) {
    const JsonObject json = JsonObject::Parse(
        R"({"_links":{"self":"/system","/tarno/rel/devices":"/devices","edit":5}})");
    EXPECT_EQ(json.GetLink("self"), "/system");
    // A relation name with slashes is a single key, not a path, and must be given in full:
    // "devices" alone finds nothing.
    EXPECT_EQ(json.GetLink("/tarno/rel/devices"), "/devices");
    EXPECT_EQ(json.GetLink("devices"), "");
    EXPECT_EQ(json.GetLink("edit"), "");  // not text
    // Links are looked up only inside an object named "_links"; a member at the top level, or a
    // "_links" that is text or an array, gives an empty string.
    EXPECT_EQ(JsonObject::Parse(R"({"self":"/x"})").GetLink("self"), "");
    EXPECT_EQ(JsonObject::Parse(R"({"_links":"self"})").GetLink("self"), "");
    EXPECT_EQ(JsonObject::Parse(R"({"_links":["self"]})").GetLink("self"), "");
}

TEST(JsonObjectTest, GetEmbeddedOutlivesTheSourceDocument) {
    // Declared outside the block so that it is still there after the source object is destroyed;
    // its content must then be kept alive by the embedded object alone.
    JsonObject embedded;
    {
        const JsonObject json = JsonObject::Parse(
            R"({"_embedded":{"/tarno/rel/events":{"collection_header":{"total_items":3}},"x":[1]}})");
        embedded = json.GetEmbedded("/tarno/rel/events");
        EXPECT_FALSE(json.GetEmbedded("x").HasContent());  // not an object
        EXPECT_FALSE(json.GetEmbedded("missing").HasContent());
    }
    EXPECT_TRUE(embedded.HasContent());
    EXPECT_EQ(embedded.GetObject("collection_header").GetInt("total_items"), 3);
    EXPECT_FALSE(JsonObject::Parse(R"({"/tarno/rel/events":{}})").GetEmbedded("/tarno/rel/events").HasContent());
}

TEST(JsonObjectTest, CopiesShareOneDocument) {
    auto original = std::make_unique<JsonObject>(JsonObject::Parse(R"({"a":{"b":1}})"));
    const JsonObject copy = *original;
    // An object taken from inside the document must survive the original too, just as a full copy
    // does.
    const JsonObject sub = original->GetObject("a");
    EXPECT_EQ(copy.GetDocument(), original->GetDocument());
    original.reset();
    EXPECT_EQ(copy.GetObject("a").GetInt("b"), 1);
    EXPECT_EQ(sub.GetInt("b"), 1);
}

// Copies of one JsonObject read concurrently on several threads.
TEST(JsonObjectThreadTest, CopiesAreReadFromSeveralThreadsAtOnce) {
    const JsonObject json = JsonObject::Parse(R"({"a":{"b":[1,2,3]},"s":"text"})");
    std::vector<std::thread> readers;
    // One slot for each thread, allocated before any starts, so the threads write to separate
    // elements without a lock.
    std::vector<int> sums(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread captures its own copy of json, and t by value because the loop goes on
        // changing it; only sums is shared by reference.
        readers.emplace_back([json, &sums, t] {
            for (int i = 0; i < 500; ++i) {
                // Copying in every round makes the threads take and release their hold on the one
                // document at the same time, besides reading it.
                const JsonObject copy = json;
                for (int number : copy.GetObject("a").GetIntArray("b")) {
                    sums[t] += number;
                }
                // A wrong text adds 1000, so a misread string shows up in the same sum as a
                // misread number.
                sums[t] += copy.GetString("s").size() == 4 ? 0 : 1000;
            }
        });
    }
    // All threads must end before sums is read; the joins also make their writes visible here.
    for (auto& reader : readers) {
        reader.join();
    }
    for (int sum : sums) {
        // Each round adds 1 + 2 + 3 = 6, so 500 rounds give 3000.
        EXPECT_EQ(sum, 500 * 6);
    }
}
