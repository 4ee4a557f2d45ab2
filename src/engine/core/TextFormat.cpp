/*
 * Parses and formats text by fixed rules, so results do not change with the locale. Number parsers
 * share one template that trims, then insists on consuming the whole text, and report failure as
 * an empty optional. Formatters pass through a helper that removes the sign from a rounded zero.
 * Trim and Split return views into the caller's text, which must outlive them.
 */
#include "engine/core/TextFormat.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace dustline {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

/// The number part of the text, without white space and a leading "+"; empty when nothing may be a number.
std::string_view NumberPart(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and parse as -5.
        if (text.starts_with('-') || text.starts_with('+')) return {};
    }
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = NumberPart(text);
    if (text.empty()) return std::nullopt;
    T value{};
    // from_chars skips neither white space nor a plus, hence the preparation above. It reports an
    // error for a value that does not fit T, and stops early on "12px", which the end check turns
    // into a failure.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan" as floating-point values.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

/// Drops the sign of a number that reads as zero, such as "-0.00".
std::string WithoutNegativeZero(std::string text) {
    if (text.starts_with('-') && text.find_first_not_of("-0.") == text.npos) text.erase(0, 1);
    return text;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Gives one part more than there are separators: "a,,b" has an empty middle part, and empty text
// yields a single empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == text.npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement) {
    // An empty part would match at the start forever without shortening the text.
    if (part.empty()) return std::string(text);
    std::string out;
    for (;;) {
        std::size_t at = text.find(part);
        out += text.substr(0, at);
        if (at == text.npos) return out;
        out += replacement;
        // The search goes on after the match and never looks inside the replacement, so replacing
        // "aa" with "b" in "aaa" gives "ba".
        text.remove_prefix(at + part.size());
    }
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return out;
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

std::string FormatGeneral(float value) { return WithoutNegativeZero(fmt::format("{:.7g}", value)); }

std::string FormatFixed(float value, std::string_view pattern) {
    std::size_t point = pattern.find('.');
    // For "0.00" the point is at 1 and the size is 4, so 4 - 1 - 1 = 2 decimals.
    int decimals = point == pattern.npos ? 0 : int(pattern.size() - point - 1);
    return WithoutNegativeZero(fmt::format("{:.{}f}", value, decimals));
}

std::string FormatVector(Vec3 value) {
    return fmt::format("({}, {}, {})", WithoutNegativeZero(fmt::format("{:.1f}", value.x)),
                       WithoutNegativeZero(fmt::format("{:.1f}", value.y)),
                       WithoutNegativeZero(fmt::format("{:.1f}", value.z)));
}

std::string FormatLapTime(float seconds) {
    // Rounds once to whole milliseconds before splitting, so a carry reaches the seconds and
    // minutes: 59.9996 becomes 60000 and prints as 01:00.000. Negative and non-finite times print
    // as zero.
    double rounded = std::isfinite(seconds) && seconds > 0 ? std::llround(double(seconds) * 1000) : 0;
    auto milliseconds = std::int64_t(rounded);
    return fmt::format("{:02}:{:02}.{:03}", milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
}

std::string FormatClock(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes takes four characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // A group of count bytes fills count + 1 characters, and the rest is padding. The
            // single byte "A" (0x41) makes the group 0x410000, whose first two sextets are both
            // 16, giving "QQ==".
            out += j <= count ? kBase64[group >> (18 - 6 * j) & 0x3f] : '=';
        }
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Padding is required, and white space is not skipped. Empty text decodes to an empty string,
    // not to a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            int value;
            // Padding counts only in the last two places of the final group; elsewhere "=" fails
            // the table search below.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++padding;
                value = 0;
            } else {
                // Once padding has begun, a further ordinary character is an error, so "QQ=A" is
                // rejected. The length 64 leaves out the table's terminating null.
                const char* found = padding ? nullptr : std::char_traits<char>::find(kBase64, 64, c);
                if (!found) return std::nullopt;
                value = int(found - kBase64);
            }
            group = group << 6 | std::uint32_t(value);
        }
        // Each padding character takes one byte away: "QQ==" has two, so only the top byte of the
        // group is written.
        for (int j = 0; j < 3 - padding; ++j) out += char(group >> (16 - 8 * j) & 0xff);
    }
    return out;
}

std::uint64_t HashText(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (char c : bytes) {
        // The cast avoids sign extension, so bytes above 0x7f hash alike whether char is signed or
        // not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. If it
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return ReplaceAll(status == 0 ? name.get() : type.name(), "dustline::", "");
}

}  // namespace dustline
