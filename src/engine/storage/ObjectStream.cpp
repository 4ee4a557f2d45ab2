/*
 * Turns an object graph into the binary object stream and back. Writer starts from the root and
 * works through a queue: ordinary objects are referred to where they are used and written at the
 * top level later, while strings and in-place objects appear at their first use. Reader goes
 * through the records in order, gives each object an index as soon as its id is known, and notes
 * references as fixups, which it resolves after the end record, when the ids are complete. Classes
 * must be among those the caller expects, and lengths are checked before memory is taken for them.
 * Both keep the state of one run, so each call makes its own.
 */
#include "engine/storage/ObjectStream.h"

#include <fmt/core.h>

#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace dustline::ObjectStream {
namespace {

// Raw copies numbers between memory and the stream with their bytes as they lie, in both
// directions, which is right on such a machine alone.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian, as this machine is");

enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

constexpr std::uint8_t kSingleArray = 0;  // of the binary array's kinds: one dimension, from 0
constexpr std::int32_t kNoHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// Bounds the recursion through objects written in place. Objects taken from the queue start again
// at depth 0, so a long chain of ordinary references does not count towards it.
constexpr int kWriteDepth = 64;

/// The width in bytes of a primitive that is supported, else 0.
std::size_t Width(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Boolean:
        case PrimitiveKind::Byte:
        case PrimitiveKind::SByte: return 1;
        case PrimitiveKind::Int16:
        case PrimitiveKind::UInt16: return 2;
        case PrimitiveKind::Int32:
        case PrimitiveKind::UInt32:
        case PrimitiveKind::Single: return 4;
        case PrimitiveKind::Int64:
        case PrimitiveKind::UInt64:
        case PrimitiveKind::Double: return 8;
    }
    // Reached for a code outside the enumeration. The reader takes 0 as the sign of an unsupported
    // type, and so may divide by the width afterwards.
    return 0;
}

/// The primitive kind of a value, or nothing for null and objects.
std::optional<PrimitiveKind> KindOf(const ObjectValue& value) {
    // In the order of the variant's alternatives, less the null in front. An Int32 is alternative
    // 6 and so stands at place 5 here; the object reference comes after the last kind and gives
    // nothing.
    constexpr PrimitiveKind kinds[] = {PrimitiveKind::Boolean, PrimitiveKind::Byte,   PrimitiveKind::SByte,
                                       PrimitiveKind::Int16,   PrimitiveKind::UInt16, PrimitiveKind::Int32,
                                       PrimitiveKind::UInt32,  PrimitiveKind::Int64,  PrimitiveKind::UInt64,
                                       PrimitiveKind::Single,  PrimitiveKind::Double};
    std::size_t index = value.index();
    if (index == 0 || index > std::size(kinds)) return std::nullopt;
    return kinds[index - 1];
}

// ---------------------------------------------------------------------------------------------------------- writing

class Writer {
public:
    // Objects take the ids from 1 up to the graph's size, and libraries the numbers after that:
    // with 10 objects the first library is 11. The graph is held by reference and must not change
    // or go away during the run.
    explicit Writer(const ObjectGraph& graph)
        : graph_(graph), marked_(graph.Size()), nextLibraryId_(std::int32_t(graph.Size()) + 1) {}

    std::string Run() {
        if (graph_.Size() == 0) throw Error("an empty graph has nothing to write");
        // Half the range leaves room for the library ids, which continue where the object ids end.
        if (graph_.Size() >= std::size_t(std::numeric_limits<std::int32_t>::max() / 2)) {
            throw Error("a graph of {} objects is too large to write", graph_.Size());
        }
        ObjectIndex root = graph_.Root();
        // Called for its range check: Enqueue uses the index on the marks without one.
        graph_.At(root);
        U8(kHeader);
        I32(Id(root));
        I32(kNoHeaderId);
        I32(kMajorVersion);
        I32(kMinorVersion);
        Enqueue(root);
        // Writing an object may add more to the queue. What the root does not lead to is not
        // written.
        while (!queue_.empty()) {
            ObjectIndex next = queue_.front();
            queue_.pop_front();
            Object(next, 0);
        }
        U8(kMessageEnd);
        return std::move(out_);
    }

private:
    // One more than the index, because the reader refuses the id 0.
    static std::int32_t Id(ObjectIndex index) { return std::int32_t(index.value) + 1; }

    void U8(std::uint8_t value) { out_.push_back(char(value)); }
    void I32(std::int32_t value) { Raw(&value, sizeof value); }
    void Raw(const void* bytes, std::size_t size) { out_.append(static_cast<const char*>(bytes), size); }
    void Text(std::string_view text) {
        if (text.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) throw Error("a text is too long");
        auto length = std::uint32_t(text.size());
        // The length goes out in groups of seven bits, lowest first, with the high bit set while
        // more follow. 300 is 0xAC, 0x02: 44 with the mark, then 2. Testing at the end makes an
        // empty text still write its one zero byte.
        do {
            std::uint8_t low = length & 0x7f;
            length >>= 7;
            U8(length ? low | 0x80 : low);
        } while (length);
        out_.append(text);
    }

    void Primitive(PrimitiveKind kind, const ObjectValue& value, std::string_view what) {
        // Null and object references have no kind and fail here too, so the visitor below meets
        // primitives alone, though it must compile for the other alternatives.
        if (KindOf(value) != kind) {
            throw Error("{} is declared {} but holds {}", what, MemberType::Of(kind).Describe(), DescribeValue(value));
        }
        std::visit(
            [this](const auto& primitive) {
                using T = std::decay_t<decltype(primitive)>;
                if constexpr (std::is_same_v<T, bool>) {
                    // Written as 0 or 1 explicitly, so the stream does not depend on how a bool
                    // lies in memory.
                    U8(primitive ? 1 : 0);
                } else if constexpr (std::is_arithmetic_v<T>) {
                    Raw(&primitive, sizeof primitive);
                }
            },
            value);
    }

    void Enqueue(ObjectIndex index) {
        if (marked_[index.value]) return;
        // Marked when queued rather than when written, so that an object met twice before its turn
        // is still written once.
        marked_[index.value] = true;
        queue_.push_back(index);
    }

    std::int32_t Library(const std::string& name) {
        // The first use of a library emits its record at this very point of the output. A caller
        // must therefore ask for its libraries before it begins a class or array record, or the
        // library would land in the middle of it.
        auto [found, added] = libraries_.try_emplace(name, nextLibraryId_);
        if (added) {
            ++nextLibraryId_;
            U8(kLibrary);
            I32(found->second);
            Text(name);
        }
        return found->second;
    }

    void TypeInfo(const MemberType& type) {
        using Kind = MemberType::Kind;
        switch (type.kind) {
            case Kind::Primitive:
            case Kind::PrimitiveArray: U8(std::uint8_t(type.primitive)); break;
            case Kind::SystemClass: Text(type.className); break;
            case Kind::Class:
                Text(type.className);
                // Expects the library to have been announced through Library already; `at` throws
                // if it has not.
                I32(libraries_.at(type.library));
                break;
            default: break;
        }
    }

    void Object(ObjectIndex index, int depth) {
        const GraphObject& object = graph_.At(index);
        switch (object.kind) {
            case GraphObject::Kind::String:
                U8(kObjectString);
                I32(Id(index));
                Text(object.text);
                break;
            case GraphObject::Kind::Instance: Instance(index, object, depth); break;
            case GraphObject::Kind::Array: Array(index, object, depth); break;
        }
    }

    void Instance(ObjectIndex index, const GraphObject& object, int depth) {
        const ClassInfo& type = *object.type;
        // Objects may also enter a graph through Add or be altered through MutableAt, which do not
        // compare the counts as AddInstance does.
        if (object.values.size() != type.members.size()) {
            throw Error("an instance of {} holds {} values for {} members", type.name, object.values.size(),
                        type.members.size());
        }
        auto described = classes_.find({type.name, type.library});
        if (described != classes_.end()) {
            // Later instances point back to the first one's description instead of repeating it,
            // which is right just when the members agree. Name and library already do, being the
            // key.
            if (!described->second.second->SameShape(type)) {
                throw Error("two classes named {} have different members", type.name);
            }
            U8(kClassWithId);
            I32(Id(index));
            I32(described->second.first);
        } else {
            std::int32_t library = type.library.empty() ? 0 : Library(type.library);
            // Announces the members' libraries before the record begins, since TypeInfo can then
            // refer to them by id alone.
            for (const ClassMember& member : type.members) {
                if (member.type.kind == MemberType::Kind::Class) Library(member.type.library);
            }
            U8(type.library.empty() ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(Id(index));
            Text(type.name);
            I32(std::int32_t(type.members.size()));
            // Names, then type codes, then the further type details: three passes, because the
            // stream keeps them in separate groups rather than member by member.
            for (const ClassMember& member : type.members) Text(member.name);
            for (const ClassMember& member : type.members) U8(std::uint8_t(member.type.kind));
            for (const ClassMember& member : type.members) TypeInfo(member.type);
            if (!type.library.empty()) I32(library);
            // Registered before the values are written, so that an in-place object of the same
            // class among them can already refer to this description. The pointer stays good
            // because the graph keeps the class alive.
            classes_.emplace(std::pair{type.name, type.library}, std::pair{Id(index), &type});
        }
        for (std::size_t i = 0; i < type.members.size(); ++i) {
            Value(type.members[i].type, object.values[i], depth,
                  [&] { return fmt::format("member {} of {}", type.members[i].name, type.name); });
        }
    }

    void Array(ObjectIndex index, const GraphObject& object, int depth) {
        using Kind = MemberType::Kind;
        const MemberType& element = object.elementType;
        if (object.values.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
            throw Error("an array of {} elements is too long", object.values.size());
        }
        auto length = std::int32_t(object.values.size());
        auto what = [&](std::size_t i) { return fmt::format("element {} of array {}", i, index.value); };
        // Primitive elements are packed one after another with no record of their own, so null has
        // no form here and raises an error in Primitive.
        if (element.kind == Kind::Primitive) {
            if (Width(element.primitive) == 0)
                throw Error("arrays of primitive {} are not supported", int(element.primitive));
            U8(kArraySinglePrimitive);
            I32(Id(index));
            I32(length);
            U8(std::uint8_t(element.primitive));
            for (std::size_t i = 0; i < object.values.size(); ++i)
                Primitive(element.primitive, object.values[i], what(i));
            return;
        }
        if (element.kind == Kind::Object || element.kind == Kind::String) {
            U8(element.kind == Kind::Object ? kArraySingleObject : kArraySingleString);
            I32(Id(index));
            I32(length);
        } else {
            // The library record has to precede the array record that names it.
            if (element.kind == Kind::Class) Library(element.library);
            U8(kBinaryArray);
            I32(Id(index));
            U8(kSingleArray);
            // The rank, followed by the one dimension's length.
            I32(1);
            I32(length);
            U8(std::uint8_t(element.kind));
            TypeInfo(element);
        }
        // No step in the loop's head: a pass moves on by one element or by a whole run of nulls.
        for (std::size_t i = 0; i < object.values.size();) {
            std::size_t nulls = 0;
            while (i + nulls < object.values.size() &&
                   std::holds_alternative<std::monostate>(object.values[i + nulls])) {
                ++nulls;
            }
            if (nulls == 0) {
                Value(element, object.values[i], depth, [&] { return what(i); });
                ++i;
            } else {
                // One null takes one byte, 2 to 255 take two bytes, and longer runs take five, as
                // 255 is the most that the short form's count can hold. A run of 300 uses the long
                // form.
                if (nulls == 1) {
                    U8(kObjectNull);
                } else if (nulls <= 255) {
                    U8(kObjectNullMultiple256);
                    U8(std::uint8_t(nulls));
                } else {
                    U8(kObjectNullMultiple);
                    I32(std::int32_t(nulls));
                }
                i += nulls;
            }
        }
    }

    /// A member or an element. Strings and objects written in place appear at their first use; other objects are
    /// referred to here and written at the top level later.
    template <class What>
    void Value(const MemberType& type, const ObjectValue& value, int depth, const What& what) {
        // Must come first: a member declared primitive is written as its bare bytes, without a
        // record type in front.
        if (type.kind == MemberType::Kind::Primitive) return Primitive(type.primitive, value, what());
        if (std::holds_alternative<std::monostate>(value)) return U8(kObjectNull);
        if (const ObjectIndex* index = std::get_if<ObjectIndex>(&value)) {
            const GraphObject& object = graph_.At(*index);
            // Covers objects still waiting in the queue as well as those written, since a
            // reference may stand ahead of its object.
            if (marked_[index->value]) {
                U8(kMemberReference);
                I32(Id(*index));
            } else if (object.kind == GraphObject::Kind::String ||
                       (object.kind == GraphObject::Kind::Instance && object.type->inPlace)) {
                if (depth >= kWriteDepth) throw Error("objects are nested in place more than {} deep", kWriteDepth);
                // Marked before its contents are written, so that an in-place object that leads
                // back to itself finds the mark and becomes a reference instead of being nested
                // again.
                marked_[index->value] = true;
                Object(*index, depth + 1);
            } else {
                U8(kMemberReference);
                I32(Id(*index));
                Enqueue(*index);
            }
            return;
        }
        // A bare primitive in a slot of another type fits just where anything may stand; there it
        // is boxed, with its kind in front.
        if (type.kind != MemberType::Kind::Object) {
            throw Error("{} is declared {} but holds {}", what(), type.Describe(), DescribeValue(value));
        }
        // Null and references have returned above, so a kind is certain to be there.
        PrimitiveKind kind = *KindOf(value);
        U8(kMemberPrimitiveTyped);
        U8(std::uint8_t(kind));
        Primitive(kind, value, what());
    }

    const ObjectGraph& graph_;
    std::string out_;
    std::deque<ObjectIndex> queue_;
    std::vector<bool> marked_;  // written, or waiting in the queue
    // By name and library: the id of the first instance written, which later ones cite, and its
    // class for comparing shapes.
    std::map<std::pair<std::string, std::string>, std::pair<std::int32_t, const ClassInfo*>> classes_;
    std::map<std::string, std::int32_t> libraries_;
    std::int32_t nextLibraryId_;
};

// ---------------------------------------------------------------------------------------------------------- reading

class Reader {
public:
    // The element budget is shared by the arrays of the whole stream. With 2 elements per byte and
    // 100 extra, a stream of 50 bytes may declare 200 in total. It is needed because a run of
    // nulls states a huge count in five bytes, so the stream's size alone does not bound the
    // memory.
    Reader(std::string_view bytes, const ClassList& expected, const ReadLimits& limits)
        : bytes_(bytes), limits_(limits), elementBudget_(bytes.size() * limits.elementsPerByte + limits.extraElements) {
        for (const auto& type : expected) {
            if (type->readAs.empty()) {
                expected_.emplace(type->name, type);
            } else {
                formerNames_.emplace(type->name, type->readAs);
                // An array of a renamed class carries the former name as well, as in the declared
                // type of a map's pairs, so the name with brackets needs its own entry.
                formerNames_.emplace(type->name + "[]", type->readAs + "[]");
            }
        }
    }

    ObjectGraph Run() {
        if (bytes_.empty()) Fail("the stream is empty");
        if (U8() != kHeader) Fail("this is not an object stream: it does not begin with a header");
        std::int32_t rootId = I32();
        I32();  // the header id, which only remoting calls use
        std::int32_t major = I32();
        std::int32_t minor = I32();
        // The version must match exactly, an older one being refused like a newer one.
        if (major != kMajorVersion || minor != kMinorVersion) Fail("version {}.{} is not supported", major, minor);
        for (;;) {
            std::uint8_t record = NextRecord();
            if (record == kMessageEnd) break;
            ObjectValue value = Referenceable(record, 0, "at the top level");
            if (!std::holds_alternative<ObjectIndex>(value))
                Fail("a record of type {} stands at the top level", record);
        }
        if (position_ != bytes_.size()) Fail("{} bytes follow the end record", bytes_.size() - position_);
        // References may point forward, so they are filled in now that the ids are complete. Until
        // here the slots held null. An owner has its values by this time, so the slot exists.
        for (const Fixup& fixup : fixups_) {
            auto found = ids_.find(fixup.id);
            if (found == ids_.end()) {
                throw Error("object stream: object {} is referred to but not in the stream", fixup.id);
            }
            graph_.MutableAt(fixup.owner).values[fixup.slot] = found->second;
        }
        auto root = ids_.find(rootId);
        if (root == ids_.end()) throw Error("object stream: the root, object {}, is not in the stream", rootId);
        graph_.SetRoot(root->second);
        return std::move(graph_);
    }

private:
    struct Fixup {
        ObjectIndex owner;
        std::size_t slot;
        std::int32_t id;
    };

    template <class... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
        // The position is where reading has got to, which is just after the bytes complained of
        // when these were already taken.
        throw Error("object stream, at byte {}: {}", position_, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    // Cannot wrap: the position moves on just after a check that enough bytes remain.
    std::size_t Left() const { return bytes_.size() - position_; }
    void Need(std::size_t count) const {
        if (Left() < count) Fail("the stream ends in the middle of a record");
    }
    std::uint8_t U8() {
        Need(1);
        return std::uint8_t(bytes_[position_++]);
    }
    std::int32_t I32() {
        std::int32_t value;
        Raw(&value, sizeof value);
        return value;
    }
    void Raw(void* out, std::size_t size) {
        Need(size);
        std::memcpy(out, bytes_.data() + position_, size);
        position_ += size;
    }
    std::int32_t Count(std::string_view what) {
        std::int32_t count = I32();
        if (count < 0) Fail("{} is negative ({})", what, count);
        return count;
    }
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte = U8();
            // The fifth byte carries bits 28 and up. At most 0x07 keeps the length within 2^31 -
            // 1, and it also rules out a continuation mark, so the loop ends after five bytes at
            // the latest. 0xAC, 0x02 gives 44 + 2 * 128 = 300.
            if (shift == 28 && byte > 0x07) Fail("a text's length is out of range");
            length |= std::uint32_t(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        // Checked before the copy, so that a false length does not cut the text short unnoticed.
        if (length > Left()) Fail("a text of {} bytes runs past the end of the stream", length);
        std::string text(bytes_.substr(position_, length));
        position_ += length;
        return text;
    }

    /// The next record's type; the libraries in front of it are noted.
    std::uint8_t NextRecord() {
        for (;;) {
            std::uint8_t record = U8();
            if (record != kLibrary) return record;
            std::int32_t id = I32();
            std::string name = Text();
            // Library ids are kept in a map of their own, apart from the ids of objects.
            if (!libraries_.emplace(id, std::move(name)).second) Fail("library {} is described twice", id);
        }
    }

    ObjectIndex Define(std::int32_t id, GraphObject object) {
        if (id == 0) Fail("an object has the id 0");
        if (ids_.contains(id)) Fail("object {} appears twice", id);
        // The object is registered before its contents are read, so it precedes in the graph
        // whatever is nested in it.
        ObjectIndex index = graph_.Add(std::move(object));
        ids_.emplace(id, index);
        return index;
    }

    PrimitiveKind Primitive(std::uint8_t code) {
        auto kind = PrimitiveKind(code);
        // The cast accepts any byte; the width tells whether it is one of the supported kinds.
        if (Width(kind) == 0) Fail("primitive type {} is not supported", code);
        return kind;
    }

    ObjectValue PrimitiveValue(PrimitiveKind kind) {
        // The argument serves just to choose the type; its value is ignored.
        auto read = [this]<class T>(T) -> ObjectValue {
            T value;
            Raw(&value, sizeof value);
            return value;
        };
        switch (kind) {
            // Compared rather than copied, because a byte other than 0 or 1 must not be placed in
            // a bool. Any nonzero byte counts as true.
            case PrimitiveKind::Boolean: return U8() != 0;
            case PrimitiveKind::Byte: return read(std::uint8_t{});
            case PrimitiveKind::SByte: return read(std::int8_t{});
            case PrimitiveKind::Int16: return read(std::int16_t{});
            case PrimitiveKind::UInt16: return read(std::uint16_t{});
            case PrimitiveKind::Int32: return read(std::int32_t{});
            case PrimitiveKind::UInt32: return read(std::uint32_t{});
            case PrimitiveKind::Int64: return read(std::int64_t{});
            case PrimitiveKind::UInt64: return read(std::uint64_t{});
            case PrimitiveKind::Single: return read(float{});
            case PrimitiveKind::Double: return read(double{});
        }
        Fail("primitive type {} is not supported", int(kind));
    }

    const std::string& LibraryName(std::int32_t id) {
        auto found = libraries_.find(id);
        if (found == libraries_.end()) Fail("library {} has not been described", id);
        return found->second;
    }

    MemberType TypeInfo(std::uint8_t code) {
        using Kind = MemberType::Kind;
        switch (Kind(code)) {
            case Kind::Primitive: return MemberType::Of(Primitive(U8()));
            case Kind::String: return MemberType::Text();
            case Kind::Object: return MemberType::Any();
            // Translated here too, since a class read under its current name is also compared by
            // its members' types, and a former name left in one of them would make the shapes
            // differ.
            case Kind::SystemClass: return MemberType::SystemClass(Current(Text()));
            case Kind::Class: {
                // Read in a statement of its own: as two arguments of one call, the name and the
                // library id could be read in either order.
                std::string name = Text();
                return MemberType::Class(std::move(name), LibraryName(I32()));
            }
            case Kind::ObjectArray: return MemberType::ArrayOf(MemberType::Any());
            case Kind::StringArray: return MemberType::ArrayOf(MemberType::Text());
            case Kind::PrimitiveArray: return MemberType::ArrayOf(MemberType::Of(Primitive(U8())));
        }
        Fail("member type {} is unknown", code);
    }

    /// The name that a class goes by now, for one that a stream may still use.
    std::string Current(std::string name) const {
        // The whole name must match, and an unlisted name comes back unchanged.
        auto former = formerNames_.find(name);
        return former == formerNames_.end() ? name : former->second;
    }

    std::shared_ptr<const ClassInfo> Expected(const ClassInfo& found) {
        auto expected = expected_.find(found.name);
        if (expected == expected_.end()) Fail("class {} is not one that this stream may hold", found.name);
        if (!expected->second->SameShape(found)) {
            Fail("class {} of library \"{}\" does not have the members expected", found.name, found.library);
        }
        // The caller's description is returned rather than the one read, so the graph also has
        // what the stream does not state, such as whether the class is written in place.
        return expected->second;
    }

    ObjectIndex Instance(std::uint8_t record, int depth) {
        std::int32_t id = I32();
        std::shared_ptr<const ClassInfo> type;
        if (record == kClassWithId) {
            std::int32_t metadata = I32();
            auto described = metadata_.find(metadata);
            if (described == metadata_.end())
                Fail("object {} takes its class from object {}, which has none", id, metadata);
            type = described->second;
        } else {
            ClassInfo found;
            found.name = Current(Text());
            std::int32_t count = Count("a member count");
            // A member takes at least two bytes, one for its name's length and one for its type
            // code. With 10 bytes left, more than 5 members are impossible, and this is known
            // before room is made for them.
            if (std::size_t(count) > Left() / 2) Fail("{} members cannot fit in the rest of the stream", count);
            found.members.resize(std::size_t(count));
            for (ClassMember& member : found.members) member.name = Text();
            std::vector<std::uint8_t> codes(found.members.size());
            for (std::uint8_t& code : codes) code = U8();
            for (std::size_t i = 0; i < codes.size(); ++i) found.members[i].type = TypeInfo(codes[i]);
            // The class's library follows the member types. For a system class it stays empty, as
            // in the expected description.
            if (record == kClassWithMembersAndTypes) found.library = LibraryName(I32());
            type = Expected(found);
        }
        ObjectIndex index = Define(id, {GraphObject::Kind::Instance, type, {}, {}, {}});
        // Noted before the members are read, because an object nested in them may take its class
        // from this one. Instances that borrowed their class are noted too and can be cited in
        // turn.
        metadata_.emplace(id, type);
        // Collected outside the graph: reading a member may add objects and move those already
        // stored, so a reference to this object would not survive the loop.
        std::vector<ObjectValue> values(type->members.size());
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = Member(type->members[i].type, depth, index, i);
        graph_.MutableAt(index).values = std::move(values);
        return index;
    }

    ObjectIndex Array(std::uint8_t record, int depth) {
        std::int32_t id = I32();
        MemberType element;
        std::int32_t length = 0;
        if (record == kBinaryArray) {
            std::uint8_t shape = U8();
            if (shape != kSingleArray) Fail("arrays of shape {} are not supported", shape);
            std::int32_t rank = I32();
            if (rank != 1) Fail("arrays of rank {} are not supported", rank);
            length = Count("an array's length");
            element = TypeInfo(U8());
        } else {
            length = Count("an array's length");
            element = record == kArraySinglePrimitive ? MemberType::Of(Primitive(U8()))
                      : record == kArraySingleString  ? MemberType::Text()
                                                      : MemberType::Any();
        }
        // Divides the bytes left instead of multiplying the length, which avoids overflow. With 40
        // bytes left, at most 10 Int32 values fit.
        if (element.kind == MemberType::Kind::Primitive && std::size_t(length) > Left() / Width(element.primitive)) {
            Fail("an array of {} primitives runs past the end of the stream", length);
        }
        // Compared before the subtraction, which could otherwise wrap, and before the space for
        // the elements is reserved.
        if (std::size_t(length) > elementBudget_)
            Fail("an array of {} elements is more than this stream can hold", length);
        elementBudget_ -= std::size_t(length);

        ObjectIndex index = Define(id, {GraphObject::Kind::Array, nullptr, element, {}, {}});
        std::vector<ObjectValue> values;
        values.reserve(std::size_t(length));
        while (values.size() < std::size_t(length)) {
            if (element.kind == MemberType::Kind::Primitive) {
                values.push_back(PrimitiveValue(element.primitive));
                continue;
            }
            std::uint8_t next = NextRecord();
            if (next == kObjectNullMultiple256 || next == kObjectNullMultiple) {
                std::int32_t nulls = next == kObjectNullMultiple256 ? U8() : Count("a run of nulls");
                // An empty run is refused, and so is one longer than the elements still due: after
                // 4 of 6 elements at most 2 nulls may follow.
                if (nulls == 0 || std::size_t(nulls) > std::size_t(length) - values.size()) {
                    Fail("a run of {} nulls does not fit in its array", nulls);
                }
                // The new elements are default values, which means null.
                values.resize(values.size() + std::size_t(nulls));
                continue;
            }
            std::size_t slot = values.size();
            values.push_back(Value(next, element, depth, index, slot));
        }
        graph_.MutableAt(index).values = std::move(values);
        return index;
    }

    ObjectValue Member(const MemberType& type, int depth, ObjectIndex owner, std::size_t slot) {
        // Mirrors the writer: a value of a declared primitive type has no record type in front of
        // it.
        if (type.kind == MemberType::Kind::Primitive) return PrimitiveValue(type.primitive);
        return Value(NextRecord(), type, depth, owner, slot);
    }

    /// A class, array or string record, which defines an object.
    ObjectValue Referenceable(std::uint8_t record, int depth, std::string_view where) {
        switch (record) {
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: return Instance(record, depth);
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString: return Array(record, depth);
            case kObjectString: {
                std::int32_t id = I32();
                return Define(id, {GraphObject::Kind::String, nullptr, {}, {}, Text()});
            }
            case kSystemClassWithMembers:
            case kClassWithMembers: Fail("class records without member types are not supported");
            default: Fail("a record of type {} stands {}", record, where);
        }
    }

    /// A member or element that is not a primitive of its own declared type.
    ObjectValue Value(std::uint8_t record, const MemberType& type, int depth, ObjectIndex owner, std::size_t slot) {
        switch (record) {
            case kObjectNull: return {};
            case kMemberReference: {
                std::int32_t id = I32();
                // Leaves null in the slot for now. Run puts the object there, by owner and slot,
                // after the end record.
                fixups_.push_back({owner, slot, id});
                return {};
            }
            case kMemberPrimitiveTyped: {
                if (type.kind != MemberType::Kind::Object)
                    Fail("a boxed primitive stands where {} belongs", type.Describe());
                return PrimitiveValue(Primitive(U8()));
            }
            default:
                // Stops nesting before it can exhaust the call stack. Strings count as a level
                // too: with a limit of 2, an object at depth 2 can hold references and nulls but
                // no further object or text in place.
                if (depth + 1 > limits_.depth) Fail("objects are nested more than {} deep", limits_.depth);
                return Referenceable(record, depth + 1, "where a value belongs");
        }
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    ReadLimits limits_;
    std::size_t elementBudget_;
    std::unordered_map<std::string, std::shared_ptr<const ClassInfo>> expected_;
    std::unordered_map<std::string, std::string> formerNames_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, ObjectIndex> ids_;
    // The class of each instance read, by the instance's id, for records that cite an earlier
    // object instead of describing a class.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    std::vector<Fixup> fixups_;
    ObjectGraph graph_;
};

}  // namespace

std::string Write(const ObjectGraph& graph) { return Writer(graph).Run(); }

ObjectGraph Read(std::string_view bytes, const ClassList& expected, const ReadLimits& limits) {
    // The bytes are needed just for the call, since texts and names are copied out of them. The
    // class descriptions are shared with the caller's list.
    return Reader(bytes, expected, limits).Run();
}

}  // namespace dustline::ObjectStream
