#pragma once
// Documents of the device kinds: the PTZ controller of a data source.
#include <string>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

// An unlocked PTZ controller at `self` that is moved through its "edit" link (the same
// path), with its presets, patterns and lock linked below it.
Json PtzControllerDocument(const std::string& self, const std::string& linkBase = "");

}  // namespace Fake
