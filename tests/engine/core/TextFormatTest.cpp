/*
 * Checks the conversions between values and text: times, numbers, Base64 and small string tools.
 * The parsers take the whole text or return nullopt, so a caller never gets half a number, and the
 * formatters give the same text whatever the locale.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace dustline {
namespace {

TEST(TextFormat, LapTimesRoundToTheMillisecondAndDropHours) {
    // Rounding comes before the split into minutes, so 59.9996 carries over to 01:00.000 and never
    // shows 60 seconds. 3605.5 loses its full hour, and negative times show as zero.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00.000"},       {83.457f, "01:23.457"}, {59.9996f, "01:00.000"},
        {3605.5f, "00:05.500"}, {-3, "00:00.000"},      {0.0004f, "00:00.000"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(FormatLapTime(seconds), text) << seconds;
    EXPECT_EQ(FormatClock(5 * 3600 + 3 * 60 + 9), "05:03:09");
    // The clock starts again after a day: 86461 seconds is 61 seconds past midnight.
    EXPECT_EQ(FormatClock(86400 + 61), "00:01:01");
}

TEST(TextFormat, NumbersFormatWithoutTheLocale) {
    EXPECT_EQ(FormatGeneral(15), "15");
    EXPECT_EQ(FormatGeneral(0.1f), "0.1");
    EXPECT_EQ(FormatGeneral(359.5f), "359.5");
    EXPECT_EQ(FormatFixed(3.14159f, "0.00"), "3.14");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixed(-0.001f, "0.00"), "0.00");
    EXPECT_EQ(FormatFixed(12.7f, "0"), "13");
    EXPECT_EQ(FormatVector({1, 2.5f, -3}), "(1.0, 2.5, -3.0)");
}

TEST(TextFormat, ParsesOnlyWholeNumbers) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("-7"), -7);
    for (const char* bad : {"", " ", "+-7", "4x", "1.5", "99999999999", "0x10"}) {
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(ParseFloat(" -0.5\n"), -0.5f);
    // 1e99 is too large for a float and is refused, yet it fits a double below.
    for (const char* bad : {"inf", "nan", "1e99", "1,5", "."}) EXPECT_EQ(ParseFloat(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseDouble("1e99"), 1e99);
}

TEST(TextFormat, Base64RoundTripsAndRefusesBadText) {
    EXPECT_EQ(EncodeBase64("Man"), "TWFu");
    EXPECT_EQ(EncodeBase64("Ma"), "TWE=");
    EXPECT_EQ(EncodeBase64("M"), "TQ==");
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    // 37 leaves a remainder of 1 when divided by 3, so the lengths run through all three kinds of
    // Base64 ending.
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes.substr(0, length))), bytes.substr(0, length));
    }
    // Padding that is short, misplaced or followed by more text is refused, and so is a trailing
    // line break.
    for (const char* bad : {"TQ=", "T=Q=", "TQ==TQ==", "T!Q=", "====", "TWFu\n", "TQ=A"}) {
        EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
    }
}

TEST(TextFormat, SplitsTrimsAndReplaces) {
    // Empty fields are kept, even the one after the last comma.
    EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(Trim("\t x y \r\n"), "x y");
    // Inserted text is not searched again, or this would never end. An empty search text changes
    // nothing.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ToUpper("Straße"), "STRAßE");
    EXPECT_NE(HashText("a"), HashText("b"));
    EXPECT_EQ(TypeName(typeid(Json)), "Json");
}

}  // namespace
}  // namespace dustline
