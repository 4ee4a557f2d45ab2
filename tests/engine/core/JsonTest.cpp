/*
 * Checks the JSON type in both directions: text parsed into values, and values written back as
 * compact or pretty text. Round trips show that nothing is lost, including the order of keys and
 * the difference between 1.0 and 1. The reader accepts comments and trailing commas beyond the
 * standard, while damaged text raises an Error with its line and column. Reading a value as the
 * wrong kind raises too, whereas the reads with a fallback put up with missing members.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace dustline {
namespace {

TEST(Json, WritesAndReadsBackTheSameDocument) {
    // The keys are deliberately out of alphabetical order, so a writer that sorted them would fail
    // the check of Keys below.
    Json document = Json::Object({
        {"zebra", 1},
        {"apple", Json::Array({true, false, Json(), -0.5f, 2.25})},
        {"text", "quote \" slash \\ tab \t line\n bell \x07 snowman \u2603"},
        {"big", std::int64_t(9'000'000'000'000'000'000)},
        {"nested", Json::Object({{"empty", Json::Object()}, {"none", Json::Array()}})},
        {"vector", Vec3(1, 2.5f, -3)},
    });
    std::string text = document.Dump();
    Json again = Json::Parse(text);
    EXPECT_EQ(again, document);
    EXPECT_EQ(again.Dump(), text);
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"zebra", "apple", "text", "big", "nested", "vector"}));
    EXPECT_EQ(again["big"].AsInt64(), 9'000'000'000'000'000'000);
    EXPECT_EQ(again["vector"].AsVec3(), Vec3(1, 2.5f, -3));
}

TEST(Json, PrettyTextPutsAMemberOnEachLine) {
    // Arrays of plain numbers stay on one line, arrays that hold containers are broken up, and
    // empty containers stay closed. The text ends with a line break.
    Json json = Json::Parse(R"({"a": 1, "v": [1, 2.5], "list": [{"b": true}, []], "e": {}})");
    EXPECT_EQ(json.Pretty(), R"({
  "a": 1,
  "v": [1,2.5],
  "list": [
    {
      "b": true
    },
    []
  ],
  "e": {}
}
)");
    EXPECT_EQ(Json::Parse(json.Pretty()), json);
}

TEST(Json, WritesFloatsWithTheFewestDigitsThatReadBack) {
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
    EXPECT_EQ(Json(1.0f).Dump(), "1.0");  // keeps its fraction, so it reads back as no integer
    EXPECT_EQ(Json(0.1).Dump(), "0.1");
    EXPECT_EQ(Json(7).Dump(), "7");
    EXPECT_FALSE(Json::Parse(Json(1.0f).Dump()).IsInteger());
    EXPECT_TRUE(Json::Parse("-12").IsInteger());

    Random random(7);
    for (int i = 0; i < 20000; ++i) {
        // Any 32-bit pattern may come up, so the loop reaches tiny and huge floats that evenly
        // drawn numbers would hardly touch. The fixed seed makes a failure repeatable.
        std::uint32_t bits = random.Next();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // JSON has no way to write infinity or NaN.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(Json::Parse(Json(value).Dump()).AsFloat(), value) << Json(value).Dump();
    }
}

TEST(Json, ReadsCommentsEscapesAndTrailingCommas) {
    Json json = Json::Parse(R"(// a note
        {
          "a": [1, 2,], /* a block
          that spans lines */ "b": "\u00e9\ud83d\ude00\/",
          "c": 1e3, "d": -0.25E-1,
        })");
    // The trailing comma adds no third element.
    EXPECT_EQ(json["a"].Size(), 2u);
    // The first escape becomes two UTF-8 bytes. The next two are a surrogate pair and join into
    // one character of four bytes.
    EXPECT_EQ(json["b"].AsText(), "\xc3\xa9\xf0\x9f\x98\x80/");
    EXPECT_EQ(json["c"].AsInt(), 1000);
    // An exponent makes the number a fraction in kind, though AsInt still accepts its whole value.
    EXPECT_FALSE(json["c"].IsInteger());
    EXPECT_DOUBLE_EQ(json["d"].AsDouble(), -0.025);
}

TEST(Json, SaysWhereTheTextIsWrong) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
        {"[1, 2", "line 1, column 6"},
        {"\"caf\xc3\xa9", "line 1, column 6"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10"},
        {"[01]", "line 1, column 2"},
        {"[1.]", "line 1, column 4"},
        {"tru", "line 1, column 1"},
        {"\"\\ud800\"", "line 1, column 8"},
        {"[1] [2]", "line 1, column 5"},
        {"/* open", "line 1, column 1"},
        {"{\"a\" : \"line\nbreak\"}", "line 1, column 13"},
        {"", "line 1, column 1"},
        {"1e999", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        try {
            Json::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << c.text << ": " << error.what();
        }
    }
    // Deep nesting must end in an Error, as unbounded recursion would exhaust the stack.
    std::string deep(100000, '[');
    EXPECT_THROW(Json::Parse(deep), Error);
}

TEST(Json, ReadsValuesAsTheirKindOrRaises) {
    Json json = Json::Parse(R"({"n": 1.5, "i": 3, "t": "x", "c": "#ff000080", "v": [1, 2], "big": 3000000000})");
    EXPECT_THROW(json["t"].AsInt(), Error);
    // A fraction is refused, not cut to 1, and 3000000000 is refused because an int ends at
    // 2147483647.
    EXPECT_THROW(json["n"].AsInt(), Error);
    EXPECT_THROW(json["big"].AsInt(), Error);
    EXPECT_THROW(json["i"].AsText(), Error);
    EXPECT_THROW(json["v"].AsVec3(), Error);
    EXPECT_EQ(json["i"].AsFloat(), 3.0f);
    EXPECT_EQ(json["missing"].IntOr(4), 4);
    EXPECT_EQ(json["missing"].TextOr("fallback"), "fallback");
    // Looking inside a number also gives a missing value, so a chain of keys needs no checks on
    // the way.
    EXPECT_EQ(json["i"]["inside a number"].IntOr(5), 5);
    // A single number fills both parts of the vector.
    EXPECT_EQ(json["n"].AsVec2(), Vec2(1.5f));
    // The last two digits are the alpha, 0x80 or 128 of 255. A colour without one is opaque.
    EXPECT_EQ(json["c"].AsColor(), Color(1, 0, 0, float(0x80) / 255));
    EXPECT_EQ(Json::Parse("[0.5, 0.25, 1]").AsColor(), Color(0.5f, 0.25f, 1, 1));
    EXPECT_THROW(Json("#12345").AsColor(), Error);
}

TEST(Json, EditsKeepTheOrderOfKeys) {
    Json json;
    // Member turns the null value into an object and adds the key.
    json.Member("b") = 1;
    // Setting b again changes its value but keeps its first place in the order.
    json.Set("a", 2).Set("b", 3);
    json.Member("list").Push("x");
    EXPECT_EQ(json.Dump(), R"({"b":3,"a":2,"list":["x"]})");
    json.Erase("b");
    EXPECT_EQ(json.Dump(), R"({"a":2,"list":["x"]})");
    EXPECT_THROW(json.Member("a").Push(1), Error);
}

}  // namespace
}  // namespace dustline
