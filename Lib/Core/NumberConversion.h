#pragma once
// Number conversions that never have undefined behaviour and number texts that never
// depend on the host process's locale.
#include <cstdint>
#include <string>

namespace KySdk {

// Cuts a double toward zero into the 32-bit range: values beyond the range give the
// nearest end of it, NaN gives 0.
int32_t SaturateToInt32(double value);
// Narrows a 64-bit integer into the 32-bit range, saturating at both ends.
int32_t SaturateToInt32(int64_t value);
// Narrows a double to float: finite values beyond the float range give the largest
// float of the same sign, NaN gives 0.
float SaturateToFloat(double value);

// Formats like printf's "%.<decimals>f" in the "C" locale (a point as the decimal
// separator whatever LC_NUMERIC says): FormatFixed(1.5, 2) is "1.50".
// Non-finite values give "nan", "inf" or "-inf".
std::string FormatFixed(double value, int decimals);

// The shortest text that reads back as the same double, in the "C" locale; always
// shows that it is a fraction ("2.0", "0.1", "1e+300"). Non-finite values give "nan",
// "inf" or "-inf".
std::string FormatShortest(double value);

}  // namespace KySdk
