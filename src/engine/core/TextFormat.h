#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"

// Nothing here depends on the device's language.
namespace dustline {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string_view Trim(std::string_view text);
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);
/// Changes ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// The whole text must be the number, apart from white space around it and a leading "+".
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // finite values only
std::optional<double> ParseDouble(std::string_view text);

/// Up to seven significant digits: 15, 0.1, 359.5.
std::string FormatGeneral(float value);
/// By a pattern such as "0" or "0.00", which gives the number of decimals.
std::string FormatFixed(float value, std::string_view pattern);
/// "(1.0, 2.5, -3.0)".
std::string FormatVector(Vec3 value);
/// "01:23.457", to the nearest millisecond; whole hours are dropped.
std::string FormatLapTime(float seconds);
/// "05:03:09"; whole days are dropped.
std::string FormatClock(int seconds);

std::string EncodeBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64(std::string_view text);

/// A 64-bit fingerprint, for cache keys.
std::uint64_t HashText(std::string_view bytes);
/// A class's name as written in the code, without our namespace.
std::string TypeName(const std::type_info& type);

}  // namespace dustline
