// The fake's reading of the flat JSON objects that edits send.
#include <gtest/gtest.h>

#include <string>

#include "FakeLumenhaven/EditableResource.h"

namespace {

// Runs ParseFlatObject over accepted and refused texts. Refused are an empty text, anything but an
// object, nested values, and malformed input such as a trailing comma, text after the object, nan,
// hex numbers, an unclosed string or an unknown escape.
TEST(EditableResourceTest, FlatObjectsAreReadMemberByMember) {
    struct Case {
        std::string text;
        std::string dumped;  // the members read, as an object; empty: refused
    };
    const Case cases[] = {
        {R"({"name":"Gate"})", R"({"name":"Gate"})"},
        {R"( { "a" : 1 , "b" : -2.5 , "c" : true , "d" : false , "e" : null } )",
         R"({"a":1,"b":-2.5,"c":true,"d":false,"e":null})"},
        {R"({"speed":1.0,"time":"1970-01-01T00:00:00Z"})", R"({"speed":1,"time":"1970-01-01T00:00:00Z"})"},
        {R"({"q":"say \"hi\"\n\u00e9\/"})", "{\"q\":\"say \\\"hi\\\"\\n\xC3\xA9/\"}"},
        {"{}", "{}"},
        {"", ""},
        {"[1]", ""},
        {R"({"nested":{"a":1}})", ""},
        {R"({"list":[1]})", ""},
        {R"({"a":1,})", ""},
        {R"({"a":1} trailing)", ""},
        {R"({"a":nan})", ""},
        {R"({"a":0x10})", ""},
        {R"({"a":"open)", ""},
        {R"({"a":"\x"})", ""},
    };
    for (const Case& c : cases) {
        Fake::Json::Members members;
        const bool read = Fake::ParseFlatObject(c.text, members);
        // An accepted object dumps to at least {}, so an empty dumped can stand for refusal
        // without ambiguity.
        EXPECT_EQ(read, !c.dumped.empty()) << c.text;
        if (!read) continue;
        Fake::Json object = Fake::Json::Object();
        // Rebuilt in the order read, so the dump also checks member order; 1.0 comes back as 1.
        for (const auto& member : members) object[member.first] = member.second;
        EXPECT_EQ(object.Dump(), c.dumped) << c.text;
    }
}

}  // namespace
