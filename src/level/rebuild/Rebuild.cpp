/*
 * Turns a level record back into scene objects by matching names: an entry's piece name picks
 * templates, and its parent name picks the objects that get a copy. Rebuild indexes the objects
 * under each root, has the Builder count what the record would make, and then builds the level
 * entries before the environment entries. New copies join the index as the build goes on, so the
 * order of entries matters: a piece can only hang below a parent that stands already. Unwanted
 * pieces are gathered on the way and destroyed at the end.
 */
#include "level/rebuild/Rebuild.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"

namespace dustline {
namespace {

constexpr std::string_view kItems = "Items";
constexpr std::string_view kFinishLine = "FinishLine";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Together with std::equal_to<> this lets the maps be searched with a string_view, without making
// a std::string for each lookup. The standard container needs both to be transparent.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

/// The active objects under a root by name, each name's in the order they were found. Objects made by a template
/// join once every copy of that template for the entry is made, so that an entry never builds on its own copies.
class ParentIndex {
public:
    // The step counter belongs to the Builder and is held by reference, so the Builder must
    // outlive each index made with it.
    explicit ParentIndex(SceneObject& root, std::size_t& steps) : steps_(steps) {
        for (SceneObject* object : root.Tree()) Add(*object);
    }

    /// Empty for a name that no object bears.
    const std::vector<Ref<SceneObject>>& Named(std::string_view name) const {
        // A shared empty list gives a missing name something lasting to refer to. For a name that
        // is present, the reference is to the live list, which grows when AddTree takes in another
        // object of that name; copy it before adding.
        static const std::vector<Ref<SceneObject>> kNone;
        const auto found = objects_.find(name);
        return found == objects_.end() ? kNone : found->second;
    }
    std::size_t Count(std::string_view name) const { return Named(name).size(); }

    void AddTree(SceneObject& object) {
        // An inactive copy is left out with all that hangs below it, so later entries find no
        // parents in it. ShapeCache applies the same test, and the two must agree for the limit to
        // count rightly.
        if (!object.ActiveSelf()) return;
        for (SceneObject* each : object.Tree()) Add(*each);
    }

private:
    void Add(SceneObject& object) {
        ++steps_;
        auto found = objects_.find(std::string_view(object.Name()));
        if (found == objects_.end()) found = objects_.emplace(object.Name(), std::vector<Ref<SceneObject>>()).first;
        found->second.emplace_back(object);
    }

    ByName<std::vector<Ref<SceneObject>>> objects_;
    std::size_t& steps_;
};

/// A list of templates by name, in list order.
class TemplateIndex {
public:
    // Keeps plain pointers into the caller's list, so the templates must live as long as the
    // index. Null slots in the list are skipped.
    explicit TemplateIndex(std::span<const TemplatePtr> list) {
        for (const TemplatePtr& each : list) {
            if (!each) continue;
            auto found = byName_.find(std::string_view(each->Name()));
            if (found == byName_.end()) found = byName_.emplace(each->Name(), std::vector<const Template*>()).first;
            found->second.push_back(each.get());
        }
    }

    // The span points into the index itself and stays good because nothing is added after the
    // constructor. An unknown name gives an empty span.
    std::span<const Template* const> Named(std::string_view name) const {
        const auto found = byName_.find(name);
        if (found == byName_.end()) return {};
        return found->second;
    }

private:
    ByName<std::vector<const Template*>> byName_;
};

/// How many objects a copy of a template makes, and how many of them bear each name and count as parents.
struct TemplateShape {
    double objects = 0;
    std::vector<std::pair<std::string, double>> activeNames;
};

// Remembers each template's shape, so that a template used by many entries has its tree walked
// once. The template is only read here, though Root has to be cast to get at the tree.
class ShapeCache {
public:
    const TemplateShape& Of(const Template& original) {
        std::unique_ptr<TemplateShape>& shape = shapes_[&original];
        if (shape) return *shape;
        shape = std::make_unique<TemplateShape>();
        SceneObject& root = const_cast<SceneObject&>(original.Root());
        // Inactive objects count towards the total because a copy makes them too; the names below
        // are taken from active ones, since those are what the index takes in as parents.
        shape->objects = double(root.Tree(Search::All).size());
        if (root.ActiveSelf()) {
            ByName<double> counts;
            for (SceneObject* object : root.Tree()) {
                auto found = counts.find(std::string_view(object->Name()));
                if (found == counts.end()) found = counts.emplace(object->Name(), 0.0).first;
                found->second += 1;
            }
            for (auto& [name, count] : counts) shape->activeNames.emplace_back(name, count);
        }
        return *shape;
    }

private:
    std::unordered_map<const Template*, std::unique_ptr<TemplateShape>> shapes_;
};

// Gives the readable C++ class name, with its namespace, of the component's actual type. The
// demangler returns memory from malloc, hence std::free; if it fails, the raw type name is
// returned instead.
std::string ClassName(const Component& component) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(component).name());
}

// Looks at the components of the piece itself, not at those of the objects below it.
void RemoveEditorMarker(SceneObject& piece) {
    for (const auto& component : piece.Components()) {
        const std::string name = ClassName(*component);
        // Accepts the bare name or one within a namespace, such as
        // "dustline::ItemOriginComponent". The "::" in the test keeps out a class whose longer
        // name merely ends the same way, such as "MyItemOriginComponent".
        if (name == "ItemOriginComponent" || name.ends_with("::ItemOriginComponent"))
            Destroy(Ref<Component>(component.get()));
    }
}

// Serves a single rebuild: the discarded pieces, the result and the step count build up in its
// fields. CheckLimit comes first, then BuildLevel and BuildEnvironment, and Finish last.
class Builder {
public:
    Builder(const RebuildTemplates& templates, const RebuildOptions& options)
        : options_(options), older_(templates.older), newer_(templates.newer), environment_(templates.environment) {}

    /// The templates of a level entry, in the order they are made.
    std::vector<std::pair<const Template*, bool /*older*/>> LevelTemplates(const LevelPieces& piece) const {
        std::vector<std::pair<const Template*, bool>> chosen;
        ++steps_;
        if (options_.everyMatch) {
            for (const Template* each : older_.Named(piece.pieceName)) chosen.emplace_back(each, true);
            for (const Template* each : newer_.Named(piece.pieceName)) chosen.emplace_back(each, false);
        } else {
            // The entry's flag settles the family, and there is no falling back: an entry marked
            // new-pivot whose name stands only in the older list makes nothing.
            const auto matches = (piece.isNewPivot ? newer_ : older_).Named(piece.pieceName);
            if (!matches.empty()) chosen.emplace_back(matches.front(), !piece.isNewPivot);
        }
        return chosen;
    }

    /// Counts, by name, what the entries would make, without making it.
    void CheckLimit(const LevelData& record, const ParentIndex* level, const ParentIndex* environment) {
        // One total for both lists. It is a double because counts can multiply from entry to
        // entry, and a double does not wrap round as an integer would.
        double made = 0;
        auto account = [&](ByName<double>& counts, const ParentIndex& index, const Template& original,
                           const std::string& parentName) {
            // A name's count starts from the index and is kept in the map once pieces have added
            // to it. With 2 parents "Road" and a template of 3 objects, one of them an active
            // "Road", the total grows by 6 and "Road" goes from 2 to 4; the same entry again adds
            // 12.
            auto found = counts.find(std::string_view(parentName));
            const double parents = found != counts.end() ? found->second : double(index.Count(parentName));
            if (parents == 0) return;
            const TemplateShape& shape = shapes_.Of(original);
            made += parents * shape.objects;
            // Tested after each template, so the count stops early. A one-object piece that is its
            // own parent name doubles each time: from one parent, 17 entries make 131071 objects,
            // and the 18th brings 262143 and is refused at the default limit.
            if (made > double(options_.objectLimit))
                throw Error("the level would make more than {} objects: its parent names multiply the pieces",
                            options_.objectLimit);
            // The counts are raised after the template has been accounted for, just as MakeCopies
            // adds to the index after its last copy. A change to the order in one must be made in
            // the other.
            for (const auto& [name, count] : shape.activeNames) {
                auto entry = counts.find(std::string_view(name));
                if (entry == counts.end()) entry = counts.emplace(name, double(index.Count(name))).first;
                entry->second += parents * count;
            }
        };
        if (level) {
            ByName<double> counts;
            for (const LevelPieces& piece : record.levelPieces) {
                for (const auto& [original, older] : LevelTemplates(piece))
                    account(counts, *level, *original, piece.parentName);
            }
        }
        if (environment) {
            ByName<double> counts;
            for (const EnvironmentPieces& piece : record.environmentPieces) {
                for (const Template* original : environment_.Named(piece.pieceName))
                    account(counts, *environment, *original, piece.parentName);
            }
        }
    }

    void BuildLevel(const LevelData& record, SceneObject& root, ParentIndex& index) {
        for (const LevelPieces& piece : record.levelPieces) {
            // Posing the root does not end the entry: if a template bears the same name, copies
            // are still made from it below.
            if (root.Name() == piece.pieceName) PoseRoot(root, piece, options_.levelRootRotation);
            if (options_.logSun && Contains(piece.pieceName, "Sun") && !index.Named(piece.pieceName).empty())
                Log::Info("[INFO]: Sun is here..");
            // Holders named "Items" that stand already are posed in place, as no copy need be made
            // for them. This runs before the entry's own copies join the index, and a holder
            // without a parent keeps its pose.
            if (piece.pieceName == kItems) {
                for (const Ref<SceneObject>& holder : index.Named(kItems)) {
                    if (!holder || !holder->Parent()) continue;
                    Transform& transform = holder->GetTransform();
                    transform.SetLocalPosition(piece.pieceLocalPosition);
                    transform.SetLocalScale(piece.localScale);
                    transform.SetLocalRotation(piece.pieceLocalRotation);
                }
            }
            for (const auto& [original, olderFamily] : LevelTemplates(piece)) {
                const bool older = olderFamily;  // a copy, which the lambda below can take
                MakeCopies(*original, piece, index, [&](SceneObject& copy, SceneObject& parent) {
                    ++steps_;
                    if (options_.removeEditorMarker) RemoveEditorMarker(copy);
                    if (options_.levelLayer >= 0) copy.SetLayerOfTree(options_.levelLayer);
                    if (options_.setLevelStatic) copy.SetStatic(options_.levelStatic);
                    // The piece is only noted here and joins the index like the others, so entries
                    // further down the record can still hang their pieces below it.
                    if (DiscardLevelPiece(copy, parent, older)) {
                        discarded_.emplace_back(copy);
                    } else {
                        result_.levelPieces.emplace_back(copy);
                    }
                });
            }
        }
    }

    void BuildEnvironment(const LevelData& record, SceneObject& root, ParentIndex& index) {
        for (const EnvironmentPieces& piece : record.environmentPieces) {
            if (root.Name() == piece.pieceName) PoseRoot(root, piece, options_.environmentRootRotation);
            ++steps_;
            // Decor has a single family, so every template of the name is made, whatever
            // everyMatch says.
            for (const Template* original : environment_.Named(piece.pieceName)) {
                MakeCopies(*original, piece, index, [&](SceneObject& copy, SceneObject&) {
                    if (options_.removeEditorMarker) RemoveEditorMarker(copy);
                    ++steps_;
                    // Ground to be taken away leaves early: its shadows, collider and static flag
                    // are not touched, and it is not among the pieces returned.
                    if (options_.discardGround && Contains(copy.Name(), "GroundNew")) {
                        discarded_.emplace_back(copy);
                        return;
                    }
                    if (options_.environmentShadowsOff) {
                        // A piece with no mesh renderer on or below it passes through unchanged.
                        if (Ref<Renderer> renderer = copy.GetInChildren<MeshRenderer>()) {
                            renderer->castShadows = false;
                            renderer->receiveShadows = false;
                        }
                    }
                    if (options_.environmentColliderOff) {
                        if (Ref<Collider> collider = copy.GetInChildren<Collider>()) collider->SetEnabled(false);
                    }
                    copy.SetStatic(options_.environmentStatic);
                    result_.environmentPieces.emplace_back(copy);
                });
            }
        }
    }

    /// Shared with the indexes, which count the objects they take in.
    std::size_t& Steps() { return steps_; }

    // Moves the result out, so it can be called once, after all building is done. Destroying the
    // pieces any sooner would take parents away from later entries.
    RebuildResult Finish() {
        for (const Ref<SceneObject>& piece : discarded_) Destroy(piece);
        result_.steps = steps_;
        return std::move(result_);
    }

private:
    // The recorded rotation is a local one, and the option decides how it is read. Under a parent
    // turned by 90 degrees, a recorded zero leaves the root unturned in the world with
    // Space::World, but turned by 90 degrees with Space::Local.
    static void PoseRoot(SceneObject& root, const EnvironmentPieces& piece, Space rotation) {
        Transform& transform = root.GetTransform();
        transform.SetLocalPosition(piece.pieceLocalPosition);
        if (rotation == Space::World) {
            transform.SetRotation(piece.pieceLocalRotation);
        } else {
            transform.SetLocalRotation(piece.pieceLocalRotation);
        }
        transform.SetLocalScale(piece.localScale);
    }

    // Names are matched by part, so a parent called "FinishLine (1)" counts as a finish line.
    // `older` tells which list the template came from, not how the entry is marked.
    bool DiscardLevelPiece(const SceneObject& copy, const SceneObject& parent, bool older) const {
        switch (options_.discard) {
            case RebuildOptions::Discard::None: return false;
            case RebuildOptions::Discard::OlderUnderFinish: return older && Contains(parent.Name(), kFinishLine);
            case RebuildOptions::Discard::FenceUnderFinish:
                return Contains(copy.Name(), "WoodenFence") && Contains(parent.Name(), kFinishLine);
        }
        // Reached only by a value outside the enum, as each case above returns.
        return false;
    }

    template <class Finish>
    static void MakeCopies(const Template& original, const EnvironmentPieces& piece, ParentIndex& index,
                           Finish&& finish) {
        // The parents as they stand before this template's copies join them.
        const std::vector<Ref<SceneObject>> parents = index.Named(piece.parentName);
        // The copies wait here until every parent has been served; joining at once would let them
        // be counted as parents of the template they came from.
        std::vector<Ref<SceneObject>> made;
        made.reserve(parents.size());
        for (const Ref<SceneObject>& parent : parents) {
            if (!parent) continue;
            // Each entry moves its parents again, so when entries under one parent name record
            // different positions, the last one built stands.
            parent->GetTransform().SetLocalPosition(piece.parentPosition);
            SceneObject& copy = Instantiate(original, parent->GetTransform(), [&](SceneObject& object) {
                // The copy takes the recorded name, which is the name later entries look for as
                // their parent and the one the discard tests read.
                object.SetName(piece.pieceName);
                Transform& transform = object.GetTransform();
                transform.SetLocalPosition(piece.pieceLocalPosition);
                transform.SetLocalRotation(piece.pieceLocalRotation);
                transform.SetLocalScale(piece.localScale);
            });
            made.emplace_back(copy);
            finish(copy, *parent);
        }
        for (const Ref<SceneObject>& copy : made) {
            if (copy) index.AddTree(*copy);
        }
    }

    // Borrowed from the caller of Rebuild, which is enough because the Builder lives no longer
    // than that call.
    const RebuildOptions& options_;
    TemplateIndex older_, newer_, environment_;
    ShapeCache shapes_;
    std::vector<Ref<SceneObject>> discarded_;
    RebuildResult result_;
    // Mutable because LevelTemplates is const and still counts its lookups. CheckLimit calls it
    // too, so a level entry's lookup is counted once for the check and once for the build.
    mutable std::size_t steps_ = 0;
};

}  // namespace

RebuildOptions RebuildOptions::TestPlay() {
    // Starts from the game's defaults, so a field not set here, such as the object limit, follows
    // any change made to them.
    RebuildOptions options;
    options.everyMatch = true;
    options.logSun = true;
    options.environmentRootRotation = Space::World;
    options.discard = Discard::FenceUnderFinish;
    options.removeEditorMarker = false;
    options.levelLayer = LayerNamed("EnvironmentPiece");
    options.setLevelStatic = true;
    options.levelStatic = false;
    options.discardGround = false;
    options.environmentShadowsOff = false;
    options.environmentStatic = false;
    return options;
}

// Also the starting point of EditorLoad and EnvironmentSpawn: a field changed here changes in
// both, unless they set it themselves.
RebuildOptions RebuildOptions::PhoneTest() {
    RebuildOptions options;
    options.discard = Discard::None;
    options.removeEditorMarker = false;
    options.discardGround = false;
    options.environmentShadowsOff = false;
    options.environmentStatic = false;
    return options;
}

RebuildOptions RebuildOptions::EditorLoad() {
    RebuildOptions options = PhoneTest();
    options.discard = Discard::FenceUnderFinish;
    return options;
}

RebuildOptions RebuildOptions::EnvironmentSpawn() {
    RebuildOptions options = PhoneTest();
    options.environmentColliderOff = true;
    return options;
}

RebuildResult Rebuild(const LevelData& record, SceneObject* levelRoot, SceneObject* environmentRoot,
                      const RebuildTemplates& templates, const RebuildOptions& options) {
    // Declared before the indexes, so it is destroyed after them; they hold a reference to its
    // step counter.
    Builder builder(templates, options);
    std::optional<ParentIndex> level, environment;
    if (levelRoot) level.emplace(*levelRoot, builder.Steps());
    if (environmentRoot) environment.emplace(*environmentRoot, builder.Steps());
    // Has to run before either build: it raises its error while the scene is untouched, and it
    // counts from the indexes as they are before any copy joins them.
    builder.CheckLimit(record, level ? &*level : nullptr, environment ? &*environment : nullptr);
    if (levelRoot) builder.BuildLevel(record, *levelRoot, *level);
    if (environmentRoot) {
        // Taken again, in case the environment root lies within the level that was just built.
        if (levelRoot) environment.emplace(*environmentRoot, builder.Steps());
        builder.BuildEnvironment(record, *environmentRoot, *environment);
    }
    return builder.Finish();
}

}  // namespace dustline
