/*
 * Turns JSON definitions into trees of objects. Flatten first merges includes, overrides and added
 * children into plain definitions; BuildObject then makes the objects and their components; only
 * when all of these exist does Build read the component fields, so that a reference can lead to an
 * object defined later. An error on the way destroys what Build had made and gains the file's
 * name. Template keeps just the JSON until Root() is first asked for. Flattened includes are
 * shared through `included`.
 */
#include "engine/scene/Template.h"

#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Members.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

using Internals = World::Internals;

// Each include adds one to the depth, which starts at 0: sixteen nested files are accepted and a
// seventeenth is taken for a circle. Children are flattened at their parent's depth and do not add
// to it.
constexpr int kMaxIncludeDepth = 16;
constexpr std::string_view kDefaultName = "Object";

// Included templates, already flattened, by id.
PerRun<std::map<std::string, Json, std::less<>>> included;

// "props/Crate" and "pack:Crate" both give "Crate"; an id with neither sign is returned whole.
std::string LastPart(std::string_view id) {
    const auto cut = id.find_last_of("/:");
    return std::string(cut == std::string_view::npos ? id : id.substr(cut + 1));
}

Json Flatten(const Json& definition, std::string_view fallbackName, int depth);

// An id enters the cache only after its own includes have been flattened, so a circle never finds
// itself there and runs into the depth limit. The returned reference stays valid as more are
// added, since std::map does not move its entries.
const Json& Included(const std::string& id, int depth) {
    if (const auto found = included->find(id); found != included->end()) return found->second;
    if (depth >= kMaxIncludeDepth) throw Error("including \"{}\" leads round in a circle", id);
    const std::string file = id + std::string(Template::kExtension);
    Json definition;
    try {
        definition = Json::Parse(Assets::ReadFile(file));
    } catch (const std::exception& error) {
        throw Error("the included {} cannot be read: {}", file, error.what());
    }
    Json flat = Flatten(definition, LastPart(id), depth + 1);
    return included->emplace(id, std::move(flat)).first->second;
}

/// The object named by a path of names below `root`: the first name anywhere below, nearest first; the rest as
/// direct children.
Json* ChildAt(Json& root, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::deque<Json*> queue{&root};
    while (!queue.empty()) {
        Json* at = queue.front();
        queue.pop_front();
        for (Json& child : at->Member("children").Items()) {
            if (child["name"].IsText() && child["name"].AsText() == first) {
                if (slash == std::string_view::npos) return &child;
                Json* deeper = &child;
                // For "Arm/Hand/Ring" the search finds Arm, then this loop takes Hand from
                // "Hand/Ring" and Ring from what is left. A missing step makes `deeper` null and
                // ends the loop.
                std::string_view rest = path.substr(slash + 1);
                while (deeper && !rest.empty()) {
                    const auto next = rest.find('/');
                    const std::string_view name = rest.substr(0, next);
                    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
                    Json* match = nullptr;
                    for (Json& grandchild : deeper->Member("children").Items()) {
                        if (grandchild["name"].IsText() && grandchild["name"].AsText() == name) {
                            match = &grandchild;
                            break;
                        }
                    }
                    deeper = match;
                }
                if (deeper) return deeper;
            }
            // Also reached when the name fitted but the rest of the path did not, so a deeper
            // object of the same name still gets its turn.
            queue.push_back(&child);
        }
    }
    return nullptr;
}

/// What `change` says replaces what `target` says, field by field.
void MergeInto(Json& target, const Json& change, int depth) {
    if (!change.IsObject()) throw Error("an object is written as {{...}}, not as {}", change.Dump());
    for (std::size_t i = 0; i < change.Size(); ++i) {
        const std::string& key = change.Keys()[i];
        const Json& value = change.Items()[i];
        // Flatten has already put the included definition into `target`. Inside an override this
        // key has no effect.
        if (key == "include") continue;
        if (key == "components") {
            if (!value.IsObject()) throw Error("\"components\" is an object of classes");
            Json& components = target.Member("components");
            if (components.IsNull()) components = Json::Object();
            for (std::size_t c = 0; c < value.Size(); ++c) {
                const std::string& name = value.Keys()[c];
                const Json& fields = value.Items()[c];
                if (fields.IsNull()) {
                    components.Erase(name);
                    continue;
                }
                if (!fields.IsObject()) throw Error("the component {} is written as an object of its fields", name);
                Json& merged = components.Member(name);
                if (merged.IsNull()) merged = Json::Object();
                // Fields not mentioned keep their values: {"range": 5, "color": 1} changed by
                // {"range": 8} gives range 8 and color 1. A field that is itself an object or a
                // list is replaced whole.
                for (std::size_t f = 0; f < fields.Size(); ++f) merged.Set(fields.Keys()[f], fields.Items()[f]);
            }
        } else if (key == "children") {
            if (!value.IsArray()) throw Error("\"children\" is a list of objects");
            Json& children = target.Member("children");
            if (children.IsNull()) children = Json::Array();
            // Children are added to those from the include, never matched with them by name;
            // changing one of those takes an override.
            for (const Json& child : value.Items()) children.Push(Flatten(child, kDefaultName, depth));
        } else if (key == "overrides") {
            if (!value.IsObject()) throw Error("\"overrides\" is an object of paths");
            for (std::size_t o = 0; o < value.Size(); ++o) {
                // Keys are handled in their stored order, so a path reaches only the children
                // merged by now, under the names they have by now.
                Json* child = ChildAt(target, value.Keys()[o]);
                if (!child) throw Error("the override \"{}\" matches no child", value.Keys()[o]);
                MergeInto(*child, value.Items()[o], depth);
            }
        } else {
            target.Set(key, value);
        }
    }
}

Json Flatten(const Json& definition, std::string_view fallbackName, int depth) {
    if (!definition.IsObject()) throw Error("an object is written as {{...}}, not as {}", definition.Dump());
    Json flat = Json::Object();
    // A copy, so the merge below leaves the cached definition as it was for others that include
    // it.
    if (definition.Has("include")) flat = Included(definition["include"].AsText(), depth);
    MergeInto(flat, definition, depth);
    if (!flat["name"].IsText()) flat.Set("name", Json(fallbackName));
    return flat;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (Ref<SceneObject> at = object.Parent(); at; at = at->Parent()) path = at->Name() + "/" + path;
    return path;
}

// Work put off until all objects exist. `fields` points into the flattened definitions, which must
// outlive it and stay unchanged; `className` is the full key, such as "Light#2", for use in
// errors.
struct PendingFields {
    Component* component;
    const Json* fields;
    std::string className;
};

// BuildObject refuses a key that is not listed, so a misspelt one does not pass unnoticed.
constexpr std::string_view kObjectKeys[] = {"name",     "include",  "tag",   "layer",      "active",    "static",
                                            "position", "rotation", "scale", "components", "overrides", "children"};

// Makes one object, then its children by recursion, and leaves the component fields in `pending`.
// The object is linked or entered in `roots` before its other keys are read, so that Build's
// cleanup can reach it and errors can give its path. Without a "layer" an object takes its
// parent's: under a parent on 5 it gets 5, while a child on 2 hands 2 to its own children.
SceneObject& BuildObject(const Json& flat, SceneObject* parent, int parentLayer, std::vector<SceneObject*>& roots,
                         std::vector<PendingFields>& pending) {
    SceneObject& object = Internals::NewObject(flat["name"].TextOr(kDefaultName));
    if (parent) {
        Internals::Link(object, parent->GetTransform());
    } else {
        roots.push_back(&object);
    }
    int layer = parentLayer;
    try {
        for (const std::string& key : flat.Keys()) {
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
                throw Error("an object has no \"{}\"", key);
        }
        if (flat.Has("layer")) layer = LayerOf(flat["layer"]);
        Internals::SetPlacement(object, flat["active"].BoolOr(true), layer);
        object.SetTag(flat["tag"].TextOr(""));
        object.SetStatic(flat["static"].BoolOr(false));
        Transform& transform = object.GetTransform();
        if (flat.Has("position")) transform.SetLocalPosition(flat["position"].AsVec3());
        if (flat.Has("rotation")) transform.SetLocalEulerAngles(flat["rotation"].AsVec3());
        if (flat.Has("scale")) transform.SetLocalScale(flat["scale"].AsVec3());

        const Json& components = flat["components"];
        for (std::size_t i = 0; i < components.Size(); ++i) {
            const std::string& key = components.Keys()[i];
            const Json& fields = components.Items()[i];
            if (fields.IsNull()) continue;
            // The part from '#' on only keeps keys apart, so one object can have two of a class:
            // "Light" and "Light#2" both make a Light.
            const std::string className = key.substr(0, key.find('#'));
            const ComponentTypes::Factory factory = ComponentTypes::Find(className);
            if (!factory) throw Error("there is no component class \"{}\"", className);
            std::unique_ptr<Component> component = factory();
            Internals::SetOwner(*component, object);
            if (fields.Has("enabled")) Internals::SetEnabledFlag(*component, fields["enabled"].AsBool());
            pending.push_back({component.get(), &fields, key});
            Internals::ComponentsOf(object).push_back(std::move(component));
        }
    } catch (const std::exception& error) {
        throw Error("object \"{}\": {}", PathOf(object), error.what());
    }
    // Outside the try, so an error in a child is prefixed with that child's path once and not
    // again by each ancestor.
    for (const Json& child : flat["children"].Items()) BuildObject(child, &object, layer, roots, pending);
    return object;
}

/// Leads a reference to the nearest object of that name: below the component's object, then below its parent,
/// and so on up to the whole file.
class TreeSource final : public FieldSource {
public:
    TreeSource(SceneObject& scope, const std::vector<SceneObject*>& roots) : scope_(scope), roots_(roots) {}

    SceneObject& FindObject(std::string_view path) const override {
        SceneObject* at = &scope_;
        std::string_view rest = path;
        bool relative = false;  // "./" and "../" lead straight down from where they stand
        auto up = [&] {
            at = at->Parent().Get();
            if (!at) throw Error("\"{}\" leads above the top of the file", path);
        };
        // For "../../Door/Knob" two rounds climb two parents, and "Door/Knob" is then followed
        // from there through direct children. A bare "." or ".." returns the object reached.
        for (;;) {
            if (rest == ".") return *at;
            if (rest == "..") return up(), *at;
            if (rest.starts_with("./")) {
                rest.remove_prefix(2);
            } else if (rest.starts_with("../")) {
                up();
                rest.remove_prefix(3);
            } else {
                break;
            }
            relative = true;
        }
        if (relative) {
            if (Ref<SceneObject> found = at->FindChild(rest)) return *found;
            throw Error("\"{}\" names no object", path);
        }
        const auto slash = rest.find('/');
        const std::string_view first = rest.substr(0, slash);
        const std::string_view deeper = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Each step searches the whole tree under the scope, the scope's own name included, so an
        // object close by wins over a namesake further off. The file's other roots come last, in
        // order.
        for (SceneObject* scope = at; scope; scope = scope->Parent().Get()) {
            if (SceneObject* found = Below(*scope, first, deeper)) return *found;
        }
        for (SceneObject* root : roots_) {
            if (SceneObject* found = Below(*root, first, deeper)) return *found;
        }
        throw Error("\"{}\" names no object in this file", path);
    }

private:
    static SceneObject* Below(SceneObject& scope, std::string_view first, std::string_view deeper) {
        std::deque<SceneObject*> queue{&scope};
        while (!queue.empty()) {
            SceneObject* at = queue.front();
            queue.pop_front();
            if (at->Name() == first) {
                if (deeper.empty()) return at;
                if (Ref<SceneObject> found = at->FindChild(deeper)) return found.Get();
            }
            for (const Transform* child : at->GetTransform().Children()) queue.push_back(&child->Owner());
        }
        return nullptr;
    }

    SceneObject& scope_;
    const std::vector<SceneObject*>& roots_;
};

}  // namespace

namespace TemplateBuilder {

std::vector<SceneObject*> Build(const Json& definitions, std::string_view file, std::string_view rootName) {
    std::vector<SceneObject*> roots;
    try {
        std::vector<Json> flats;
        flats.reserve(definitions.Size());
        for (const Json& definition : definitions.Items()) {
            flats.push_back(Flatten(definition, rootName.empty() ? kDefaultName : rootName, 0));
            // A template's root is named after its file unless it names itself.
            if (!rootName.empty() && !definition.Has("name")) flats.back().Set("name", Json(rootName));
        }
        std::vector<PendingFields> pending;
        for (const Json& flat : flats) BuildObject(flat, nullptr, 0, roots, pending);
        for (const PendingFields& entry : pending) {
            SceneObject& object = entry.component->Owner();
            try {
                Members members;
                entry.component->Describe(members);
                Json fields = *entry.fields;
                fields.Erase("enabled");
                members.Read(fields, TreeSource(object, roots));
            } catch (const std::exception& error) {
                throw Error("object \"{}\", component {}: {}", PathOf(object), entry.className, error.what());
            }
        }
    } catch (const std::exception& error) {
        for (SceneObject* root : roots) Internals::DestroyNow(*root);
        // Each level adds its part, as in: Cave.scene.json: object "Gate/Lock", component Light:
        // the cause.
        throw Error("{}: {}", file, error.what());
    }
    return roots;
}

}  // namespace TemplateBuilder

std::shared_ptr<Template> Template::Decode(const AssetFile& file) {
    Json definition;
    try {
        definition = Json::Parse(file.bytes);
    } catch (const std::exception& error) {
        throw Error("{}{}: {}", file.id, kExtension, error.what());
    }
    auto made = FromJson(definition);
    // FromJson would name it after its include; a template read from a file is named after the
    // file instead.
    if (!definition["name"].IsText()) made->name_ = LastPart(file.id);
    return made;
}

// Only stores the definition; mistakes in it, such as an unknown component class, come to light
// when Root() builds it.
std::shared_ptr<Template> Template::FromJson(const Json& definition) {
    auto made = std::make_shared<Template>();
    made->definition_ = definition;
    if (definition["name"].IsText()) {
        made->name_ = definition["name"].AsText();
    } else if (definition["include"].IsText()) {
        made->name_ = LastPart(definition["include"].AsText());
    } else {
        made->name_ = kDefaultName;
    }
    return made;
}

// The root goes with its template, so a reference from Root() must not be used after that.
Template::~Template() {
    if (SceneObject* root = root_.Get()) Internals::DestroyNow(*root);
}

// Builds on the first call and returns the same object from then on; if that object has been
// destroyed, the next call builds another. One definition gives one root, so front() has something
// to return.
const SceneObject& Template::Root() const {
    if (SceneObject* root = root_.Get()) return *root;
    const std::string file = AssetId().empty() ? "a template" : AssetId() + std::string(kExtension);
    root_ = *TemplateBuilder::Build(Json::Array({definition_}), file, name_).front();
    return *root_;
}

}  // namespace dustline
