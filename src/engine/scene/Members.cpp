/*
 * Fills typed fields from JSON and copies them between two objects of the same kind. A `Members`
 * is a flat list of names, addresses and types: `Read` looks up each JSON key in it and calls that
 * type's read function, which for plain values ends in a `ReadValue` overload, while `CopyFrom`
 * walks two such lists side by side. `ListOf` resolves lists that are named by id, through a cache
 * that readers share for the run.
 */
#include "engine/scene/Members.h"

#include <limits>
#include <map>

#include "engine/core/PerRun.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

/// A ".list.json" file: an array that several templates share.
class ListAsset final : public Asset {
public:
    static constexpr std::string_view kExtension = ".list.json";
    static std::shared_ptr<ListAsset> Decode(const AssetFile& file) {
        auto list = std::make_shared<ListAsset>();
        list->items = Json::Parse(file.bytes);
        // Checked while decoding, so `ListOf` can hand out `items` without looking at its kind
        // again.
        if (!list->items.IsArray()) throw Error("{} holds no list", file.id);
        return list;
    }
    Json items;
};

// Kept for the run, since readers hold on to the arrays.
PerRun<std::map<std::string, std::shared_ptr<ListAsset>, std::less<>>> lists;

/// For records, which hold no references.
class NoReferences final : public FieldSource {
public:
    SceneObject& FindObject(std::string_view path) const override {
        throw Error("\"{}\" names an object, but this record cannot refer to one", path);
    }
};

}  // namespace

void Members::Add(const FieldEntry& field) { fields_.push_back(field); }

const Members::FieldEntry* Members::FindField(std::string_view name) const {
    for (const FieldEntry& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// Fields that the JSON does not name keep their values, and null changes nothing. An error stops
// the loop, but fields read before it stay set.
void Members::Read(const Json& values, const FieldSource& source) const {
    if (values.IsNull()) return;
    if (!values.IsObject()) throw Error("fields are written as an object, not as {}", values.Dump());
    for (std::size_t i = 0; i < values.Size(); ++i) {
        const std::string& name = values.Keys()[i];
        const FieldEntry* field = FindField(name);
        if (!field) throw Error("there is no field \"{}\"", name);
        try {
            field->type->read(field->address, values.Items()[i], source);
        } catch (const std::exception& error) {
            // Each level of nesting adds its own name, so a bad value in a record reads as: field
            // "weapon": field "damage": ...
            throw Error("field \"{}\": {}", name, error.what());
        }
    }
}

void Members::CopyFrom(const Members& original, const CopyMap& copies) const {
    const std::size_t count = std::min(fields_.size(), original.fields_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const FieldEntry& to = fields_[i];
        const FieldEntry& from = original.fields_[i];
        // `copy` casts both addresses to one type, so a pair that differs in type or name must be
        // skipped.
        if (to.type != from.type || to.name != from.name) continue;
        to.type->copy(to.address, from.address, copies);
    }
}

void ReadFields(const Members& members, const Json& values) { members.Read(values, NoReferences()); }

void ReadValue(bool& field, const Json& value) { field = value.AsBool(); }

void ReadValue(short& field, const Json& value) {
    // Read as an int first, so that 40000 raises an error instead of wrapping to a negative short.
    const int number = value.AsInt();
    if (number < std::numeric_limits<short>::min() || number > std::numeric_limits<short>::max())
        throw Error("{} is out of range", number);
    field = static_cast<short>(number);
}

void ReadValue(int& field, const Json& value) { field = value.AsInt(); }
void ReadValue(float& field, const Json& value) { field = value.AsFloat(); }
void ReadValue(double& field, const Json& value) { field = value.AsDouble(); }
void ReadValue(std::string& field, const Json& value) { field = value.AsText(); }
void ReadValue(Vec2& field, const Json& value) { field = value.AsVec2(); }
void ReadValue(Vec3& field, const Json& value) { field = value.AsVec3(); }
void ReadValue(Vec4& field, const Json& value) { field = value.AsVec4(); }
void ReadValue(Quat& field, const Json& value) { field = FromEuler(value.AsVec3()); }
void ReadValue(Color& field, const Json& value) { field = value.AsColor(); }
void ReadValue(Json& field, const Json& value) { field = value; }

void ReadValue(LayerMask& field, const Json& value) {
    if (value.IsText() && value.AsText() == "All") {
        field = {~0u};
    } else if (value.IsText() && value.AsText() == "None") {
        field = {0};
    } else if (value.IsArray()) {
        field = {0};
        // Entries go straight to `LayerOf`, so "All" has no special meaning inside an array. An
        // empty array equals "None".
        for (const Json& layer : value.Items()) field = field | LayerMask::Of(LayerOf(layer));
    } else if (value.IsObject() && value.Has("except")) {
        LayerMask except;
        // `except` takes any form that a mask may have, even another `except`.
        ReadValue(except, value["except"]);
        field = ~except;
    } else {
        field = LayerMask::Of(LayerOf(value));
    }
}

const Json& ListOf(const Json& value) {
    // The result is a reference, so the empty list has to outlive the call.
    static const Json* const kEmpty = new Json(Json::Array());
    if (value.IsNull()) return *kEmpty;
    if (value.IsArray()) return value;
    if (!value.IsText() || !value.AsText().starts_with('@'))
        throw Error("a list is an array or \"@\" and a list's id, not {}", value.Dump());
    // "@loot/common" gives the id "loot/common".
    const std::string id = value.AsText().substr(1);
    auto found = lists->find(id);
    // If the load raises an error, nothing enters the cache, and the next call tries again.
    if (found == lists->end()) found = lists->emplace(id, Assets::Load<ListAsset>(id)).first;
    return found->second->items;
}

}  // namespace dustline
