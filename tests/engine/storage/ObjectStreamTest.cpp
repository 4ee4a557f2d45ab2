/*
 * Pins down the binary object format from both sides: the exact bytes that a small graph is
 * written as, and what comes back when bytes are read. Most tests start from the graph of
 * TwoCrates, written by ObjectStream::Write, and either compare the result or damage it before
 * ErrorOf reads it. Reading needs a list of expected classes, and a stream that strays from it, or
 * whose records are malformed, has to end in an exception with a telling message. Several damage
 * cases patch the bytes at fixed distances from a record, so they depend on the layout that the
 * first test spells out.
 */
#include "engine/storage/ObjectStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/storage/ObjectCollections.h"

namespace dustline {
namespace {

using testing::HasSubstr;
using namespace std::literals;

constexpr std::string_view kLibrary = "DemoLib";

// One shared description serves every test, so a test that needs a different shape copies it
// first. Next names the class itself, which is what lets crates form a chain.
std::shared_ptr<const ClassInfo> CrateClass() {
    static auto type = std::make_shared<ClassInfo>(ClassInfo{"Demo.Crate",
                                                             std::string(kLibrary),
                                                             {{"Count", MemberType::Of(PrimitiveKind::Int32)},
                                                              {"Label", MemberType::Text()},
                                                              {"Next", MemberType::Class("Demo.Crate", "DemoLib")}},
                                                             false});
    return type;
}

/// Two crates that share a label; the second ends the chain.
ObjectGraph TwoCrates() {
    // The first crate must exist before the others so that it becomes the root, as no root is set
    // here. Its label and successor have no index yet at that point, so it starts with empty
    // values and gets the complete list, the 7 included, once both are added.
    ObjectGraph graph;
    ObjectIndex first = graph.AddInstance(CrateClass(), {7, {}, {}});
    ObjectIndex label = graph.AddString("hi");
    ObjectIndex second = graph.AddInstance(CrateClass(), {-1, label, {}});
    graph.MutableAt(first).values = {7, label, second};
    return graph;
}

// Built byte by byte because many records contain zeros, and a plain string literal converted to a
// string would end at the first of them.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(char(b));
    return out;
}
// Writes the length as a single byte, which is right for texts shorter than 128 bytes. Longer ones
// need several length bytes, seven bits in each, as the damage cases for huge texts use.
std::string Text(std::string_view text) { return char(text.size()) + std::string(text); }
// Copies the number as it lies in memory. The stream stores the low byte first, so the expected
// bytes come out right on a little-endian machine.
std::string Int(std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// An empty result means that the bytes were read without an error; the graph itself is dropped. An
// exception that does not derive from std::exception passes through and fails the test.
std::string ErrorOf(std::string_view bytes, const ClassList& expected = {CrateClass()}) {
    try {
        ObjectStream::Read(bytes, expected);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

/// Whether two values hold the same: equal primitives, or objects of the same shape and content.
bool Same(const ObjectGraph& a, const ObjectValue& x, const ObjectGraph& b, const ObjectValue& y,
          std::set<std::uint32_t>& seen) {
    const auto* i = std::get_if<ObjectIndex>(&x);
    const auto* j = std::get_if<ObjectIndex>(&y);
    // Primitives and nulls are compared as they are, and an object never equals a primitive, since
    // the variants then hold different alternatives. Two indices are not compared by number,
    // because each graph may number its objects in its own way.
    if (!i || !j) return x == y;
    // Marked before its members are visited, so that a cycle ends here instead of recursing for
    // ever. Answering true is enough: the first visit does the comparing, and a difference found
    // there already makes the whole result false.
    if (!seen.insert(i->value).second) return true;
    const GraphObject& p = a.At(*i);
    const GraphObject& q = b.At(*j);
    if (p.kind != q.kind || p.text != q.text || p.elementType != q.elementType) return false;
    if (p.type && (!q.type || !p.type->SameShape(*q.type))) return false;
    if (p.values.size() != q.values.size()) return false;
    for (std::size_t k = 0; k < p.values.size(); ++k) {
        if (!Same(a, p.values[k], b, q.values[k], seen)) return false;
    }
    return true;
}

TEST(ObjectStreamTest, WritesTheRecordsOfThePublicFormat) {
    // Ids follow the order in which TwoCrates adds its objects: 1 and 3 for the crates, 2 for the
    // label, and then 4 for the library. The library record stands before the class that cites it.
    // The second crate is not written inside the first: Next holds a reference to 3, and the
    // object follows when the first one is complete. It then takes its class from object 1 instead
    // of describing it again.
    std::string expected = Bytes({0x00}) + Int(1) + Int(-1) + Int(1) +
                           Int(0) +                                    // header: root 1, no header id, version 1.0
                           Bytes({0x0c}) + Int(4) + Text("DemoLib") +  // the library, numbered after the three objects
                           Bytes({0x05}) + Int(1) + Text("Demo.Crate") + Int(3) +  // class with members and types
                           Text("Count") + Text("Label") + Text("Next") +          //
                           Bytes({0x00, 0x01, 0x04}) +                             // primitive, string, class
                           Bytes({0x08}) + Text("Demo.Crate") + Int(4) +           // Int32; the class and its library
                           Int(4) +                                                // the class's library
                           Int(7) +                                                // Count
                           Bytes({0x06}) + Int(2) + Text("hi") +                   // Label: the string at its first use
                           Bytes({0x09}) + Int(3) +           // Next: a reference, the object follows
                           Bytes({0x01}) + Int(3) + Int(1) +  // the second crate, with the first one's class
                           Int(-1) +                          // Count
                           Bytes({0x09}) + Int(2) +           // Label: the same string
                           Bytes({0x0a}) +                    // Next: null
                           Bytes({0x0b});                     // end
    EXPECT_EQ(ObjectStream::Write(TwoCrates()), expected);
}

TEST(ObjectStreamTest, ReadsBackEveryKindOfMemberCollectionAndArray) {
    auto colour = ObjectCollections::EnumClass("Demo.Colour", "DemoLib");
    MemberType colourType = MemberType::Class("Demo.Colour", "DemoLib");
    MemberType crateType = MemberType::Class("Demo.Crate", "DemoLib");
    MemberType int32 = MemberType::Of(PrimitiveKind::Int32);
    // Many of the values given to these members below fit their own type but not a neighbouring
    // one, so a wrong width or sign shows: 60000 exceeds Int16, 4'000'000'000 exceeds Int32, and
    // minus 2 to the power of 40 needs 64 bits.
    auto everything = std::make_shared<ClassInfo>(ClassInfo{"Demo.Everything",
                                                            "DemoLib",
                                                            {{"Flag", MemberType::Of(PrimitiveKind::Boolean)},
                                                             {"Byte", MemberType::Of(PrimitiveKind::Byte)},
                                                             {"SByte", MemberType::Of(PrimitiveKind::SByte)},
                                                             {"Short", MemberType::Of(PrimitiveKind::Int16)},
                                                             {"UShort", MemberType::Of(PrimitiveKind::UInt16)},
                                                             {"UInt", MemberType::Of(PrimitiveKind::UInt32)},
                                                             {"Long", MemberType::Of(PrimitiveKind::Int64)},
                                                             {"ULong", MemberType::Of(PrimitiveKind::UInt64)},
                                                             {"Float", MemberType::Of(PrimitiveKind::Single)},
                                                             {"Double", MemberType::Of(PrimitiveKind::Double)},
                                                             {"Boxed", MemberType::Any()},
                                                             {"Colour", colourType},
                                                             {"Crates", ObjectCollections::ListType(crateType)},
                                                             {"Paints", ObjectCollections::MapType(int32, colourType)},
                                                             {"Numbers", MemberType::ArrayOf(int32)},
                                                             {"Names", MemberType::ArrayOf(MemberType::Text())},
                                                             {"Anything", MemberType::ArrayOf(MemberType::Any())}},
                                                            false});
    ObjectGraph graph;
    // Added first to become the root, with one empty value for each of the 17 members. The real
    // values refer to objects that do not exist yet, so they are filled in later, in the order of
    // the members.
    ObjectIndex root = graph.AddInstance(everything, std::vector<ObjectValue>(everything->members.size()));
    ObjectIndex crate = graph.AddInstance(CrateClass(), {3, graph.AddString("ü"), {}});
    ObjectValue list = ObjectCollections::AddList(graph, crateType, {crate, {}, crate});
    // The keys are deliberately out of order, 5 before 1, so that the check on paints[1] also
    // shows that entries keep their order.
    ObjectValue map = ObjectCollections::AddMap(
        graph, int32, colourType,
        {{5, ObjectCollections::AddEnum(graph, colour, 2)}, {1, ObjectCollections::AddEnum(graph, colour, 77)}});
    // With entries at 0, 4 and 7, the nulls form runs of 3, 2 and 292. The last is more than a
    // count of one byte can hold, so it needs the record with a four-byte count.
    std::vector<ObjectValue> anything(300);  // long and short runs of nulls
    anything[0] = 2.5;
    anything[4] = crate;
    anything[7] = std::int64_t(-9);
    graph.MutableAt(root).values = {true,
                                    std::uint8_t(200),
                                    std::int8_t(-100),
                                    std::int16_t(-30000),
                                    std::uint16_t(60000),
                                    std::uint32_t(4'000'000'000u),
                                    -(std::int64_t(1) << 40),
                                    ~std::uint64_t(0),
                                    1.5f,
                                    -0.125,
                                    std::int32_t(42),
                                    ObjectCollections::AddEnum(graph, colour, -3),
                                    list,
                                    map,
                                    graph.AddArray(int32, {1, 2, 3}),
                                    graph.AddArray(MemberType::Text(), {graph.AddString("a"), {}}),
                                    graph.AddArray(MemberType::Any(), anything)};

    ClassList expected{everything, CrateClass(), colour};
    // Lists and maps are stored as instances of classes of their own. Those have to be among the
    // expected classes too, or the reader would refuse the stream.
    for (const ClassList& more :
         {ObjectCollections::ListClasses(crateType), ObjectCollections::MapClasses(int32, colourType)}) {
        expected.insert(expected.end(), more.begin(), more.end());
    }
    ObjectGraph read = ObjectStream::Read(ObjectStream::Write(graph), expected);
    std::set<std::uint32_t> seen;
    EXPECT_TRUE(Same(graph, root, read, read.Root(), seen));

    const GraphObject& back = read.Instance(read.Root(), "Demo.Everything");
    auto crates = ObjectCollections::ListItems(read, ObjectGraph::Member(back, "Crates"), crateType);
    ASSERT_EQ(crates.size(), 3u);
    // Same goes by content, so whether the two entries are still a single object has to be checked
    // separately.
    EXPECT_EQ(crates[0], crates[2]) << "one object, referred to twice";
    auto paints = ObjectCollections::MapEntries(read, ObjectGraph::Member(back, "Paints"), int32, colourType);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(ObjectGraph::Primitive<std::int32_t>(paints[1].first, "key"), 1);
    EXPECT_EQ(ObjectCollections::EnumValue(read, paints[1].second, *colour), 77);
    EXPECT_EQ(read.Text(ObjectGraph::Member(read.Instance(crates[0], "Demo.Crate"), "Label")), "ü");
}

TEST(ObjectStreamTest, BuildsOnlyTheExpectedClassesInTheirExpectedShape) {
    std::string bytes = ObjectStream::Write(TwoCrates());
    // The braces pass an empty list of classes, not the default argument, so even the crate is
    // unknown to the reader.
    EXPECT_THAT(ErrorOf(bytes, {}), HasSubstr("class Demo.Crate is not one that this stream may hold"));
    auto other = std::make_shared<ClassInfo>(*CrateClass());
    other->members.pop_back();
    EXPECT_THAT(ErrorOf(bytes, {other}), HasSubstr("does not have the members expected"));
    // Starts again from a full copy, so that the library is the sole difference and the missing
    // member of the previous case plays no part.
    other = std::make_shared<ClassInfo>(*CrateClass());
    other->library = "OtherLib";
    EXPECT_THAT(ErrorOf(bytes, {other}), HasSubstr("does not have the members expected"));
}

TEST(ObjectStreamTest, DamagedStreamsRaiseAnErrorThatSaysWhatIsWrong) {
    const std::string good = ObjectStream::Write(TwoCrates());
    // The undamaged stream has to read cleanly first. Otherwise the errors below might come from
    // something other than the damage.
    ASSERT_EQ(ErrorOf(good), "");
    // Overwrites bytes without changing the total length, so everything after the patch keeps its
    // position and a case damages just the field it aims at.
    auto with = [&](std::size_t at, std::string_view replacement) {
        return good.substr(0, at) + std::string(replacement) + good.substr(at + replacement.size());
    };
    // From here, the name's length lies at +5, the name at +6, the member count at +16 and the id
    // of the library at +56. Renaming the class or its members shifts the later ones.
    std::size_t classRecord = good.find('\x05');
    // The sv suffix keeps the zeros in the pattern. In this record the object's own id stands at
    // +1 and the id of the object that lends its class at +5.
    std::size_t secondCrate = good.rfind("\x01\x03\x00\x00\x00"sv);
    std::size_t reference = good.find("\x09\x03\x00\x00\x00"sv);
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    };
    // Counts and lengths in the stream cannot be believed before they are checked against what is
    // left of it. Four bytes of ff and a 07 make a text length of 2147483647, which is valid but
    // far too long, while a final 7f sets bits beyond a 32-bit length. The huge array of nulls
    // takes just 32 bytes, and its run of nulls does match its size, so the array's size itself
    // has to be refused.
    const Case cases[] = {
        {"empty", "", "the stream is empty"},
        {"cut in the header", good.substr(0, 10), "at byte 9: the stream ends in the middle of a record"},
        {"cut in a name", good.substr(0, classRecord + 8), "runs past the end of the stream"},
        {"no end record", good.substr(0, good.size() - 1), "ends in the middle of a record"},
        {"not a header", with(0, "\x07"), "does not begin with a header"},
        {"other version", with(9, "\x02"), "version 2.0 is not supported"},
        {"unknown class", with(good.find("Crate"), "Crane"), "class Demo.Crane is not one that this stream may hold"},
        {"huge member count", with(classRecord + 16, Int(0x7fffffff)), "members cannot fit"},
        {"negative member count", with(classRecord + 16, Int(-2)), "a member count is negative"},
        {"huge text", with(classRecord + 5, "\xff\xff\xff\xff\x07"), "runs past the end of the stream"},
        {"text length out of range", with(classRecord + 5, "\xff\xff\xff\xff\x7f"), "length is out of range"},
        {"unknown member type", with(good.find("\x00\x01\x04"sv), "\x00\x01\x09"sv), "member type 9 is unknown"},
        {"dangling reference", with(reference + 1, Int(99)), "object 99 is referred to but not in the stream"},
        {"unknown class id", with(secondCrate + 5, Int(9)), "takes its class from object 9, which has none"},
        {"id given twice", with(secondCrate + 1, Int(1)), "object 1 appears twice"},
        {"no such root", with(1, Int(5)), "the root, object 5, is not in the stream"},
        {"undescribed library", with(classRecord + 56, Int(6)), "library 6 has not been described"},
        {"unknown record", with(secondCrate, "\x2a"), "a record of type 42 stands at the top level"},
        {"trailing bytes", good + "\x0b", "1 bytes follow the end record"},
        {"a huge array of nulls",
         Bytes({0}) + Int(1) + Int(-1) + Int(1) + Int(0) + Bytes({0x10}) + Int(1) + Int(0x40000000) + Bytes({0x0e}) +
             Int(0x40000000) + Bytes({0x0b}),
         "an array of 1073741824 elements is more than this stream can hold"},
        {"a huge primitive array",
         Bytes({0}) + Int(1) + Int(-1) + Int(1) + Int(0) + Bytes({0x0f}) + Int(1) + Int(0x10000000) + Bytes({0x08}),
         "an array of 268435456 primitives runs past the end"},
        {"a run of nulls past its array",
         Bytes({0}) + Int(1) + Int(-1) + Int(1) + Int(0) + Bytes({0x10}) + Int(1) + Int(2) + Bytes({0x0d, 3, 0x0b}),
         "a run of 3 nulls does not fit in its array"},
    };
    for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.bytes), HasSubstr(c.error)) << c.name;
}

TEST(ObjectStreamTest, ObjectsNestedInPlaceBeyondTheLimitAreRefused) {
    // The flag at the end is true here and false for the crate. Links are therefore nested inside
    // one another in the stream, where crates are written one after the other, and reading them
    // goes one level deeper for each link.
    auto link = std::make_shared<ClassInfo>(
        ClassInfo{"Demo.Link", "DemoLib", {{"Next", MemberType::Class("Demo.Link", "DemoLib")}}, true});
    ObjectGraph graph;
    ObjectValue next;
    // Builds the chain from the inside out: each new link holds the one before, and the innermost
    // holds null. The outermost is thus added last, which is why the root has to be set by hand.
    for (int i = 0; i < 40; ++i) next = graph.AddInstance(link, {next});
    graph.SetRoot(std::get<ObjectIndex>(next));
    std::string bytes = ObjectStream::Write(graph);
    EXPECT_THAT(ErrorOf(bytes, {link}), HasSubstr("objects are nested more than 32 deep"));
    // A limit of 40 admits exactly 40 levels, which shows that the limit itself is still allowed
    // and that the stream is sound apart from its depth.
    EXPECT_EQ(ObjectStream::Read(bytes, {link}, {.depth = 40}).Size(), 40u);
}

TEST(ObjectStreamTest, EveryCutAndEveryFlippedByteEndsInAnErrorOrAGraph) {
    const std::string good = ObjectStream::Write(TwoCrates());
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        // The end record is the last byte, so every shorter piece lacks it and has to fail. The
        // loop stops before the full length, which is valid.
        EXPECT_NE(ErrorOf(good.substr(0, cut)), "") << "cut at " << cut;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Flips the lowest bit, the highest bit and all bits. Either outcome is fine, since a
        // changed letter in the label, for example, still leaves a valid stream.
        for (int flip : {0x01, 0x80, 0xff}) {
            std::string bad = good;
            bad[at] = char(bad[at] ^ flip);
            ErrorOf(bad);  // must neither crash nor hang; the sanitizers watch it
        }
    }
}

TEST(ObjectStreamTest, GraphsThatCannotBeWrittenSaySo) {
    ObjectGraph graph;
    // Count is declared as Int32, and a float in its place is refused, not converted.
    graph.AddInstance(CrateClass(), {1.5f, {}, {}});
    EXPECT_THROW(ObjectStream::Write(graph), Error);
    EXPECT_THROW(ObjectStream::Write(ObjectGraph{}), Error);
    ObjectGraph dangling;
    // The count is of the right type this time, so the index 9 in a graph of one object is what
    // makes the writing fail.
    dangling.AddInstance(CrateClass(), {1, {}, ObjectIndex{9}});
    EXPECT_THROW(ObjectStream::Write(dangling), Error);
}

}  // namespace
}  // namespace dustline
