#pragma once
// Request bodies compared as parsed JSON, numbers compared numerically, so that a test
// states a body without depending on member order or number spelling.
#include <gtest/gtest.h>

#include <string>

#include <cpprest/json.h>

namespace KySdk {
namespace Testing {

bool SameJson(const web::json::value& a, const web::json::value& b);

// True when both texts parse to the same JSON value.
::testing::AssertionResult SameJsonText(const std::string& actual, const std::string& expected);

}  // namespace Testing
}  // namespace KySdk
