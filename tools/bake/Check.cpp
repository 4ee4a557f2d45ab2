/*
 * Starts the engine without a display on a finished content folder and builds each template and
 * scene found in its bundles, so that a wrong name fails here instead of in the game. The built
 * trees are kept in a list, and the later checks walk their objects and components: texts first,
 * then handlers, then on request the wiring. Errors in loading and in texts stop at the first one,
 * while handler and wiring faults are collected and raised together. The run is ended on success
 * and on failure alike.
 */
#include "bake/Check.h"

#include <fmt/core.h>

#include <set>

#include "bake/Wiring.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/HandlerCall.h"
#include "engine/scene/Members.h"
#include "engine/scene/Template.h"
#include "mvc/ContextRoot.h"

namespace dustline::bake {

namespace {

constexpr std::string_view kSceneExtension = ".scene.json";

/// Whether a JSON file holds an object tree rather than other data (levels, texts, lists).
bool IsTemplate(std::string_view file, const Json& value) {
    // Decided by name first: a scene always counts, and the three data kinds never do, even if
    // they use one of the keys below. Any other object counts once it has one of those keys.
    if (file.ends_with(kSceneExtension)) return true;
    if (file.ends_with(".material.json") || file.ends_with(".clip.json") || file.ends_with(".list.json")) return false;
    if (!value.IsObject()) return false;
    for (const char* key : {"components", "children", "include", "overrides"}) {
        if (value.Has(key)) return true;
    }
    return false;
}

/// A field that names a text of the language files.
bool IsTextKey(std::string_view field) { return field == "key" || field == "Key" || field == "textKey"; }

struct Checked {
    std::string file;
    std::shared_ptr<Template> tree;
    bool scene = false;
    bool included = false;  // by another file

    // The checks hold their trees as const, but walking the objects needs a mutable root.
    SceneObject& Root() const { return const_cast<SceneObject&>(tree->Root()); }
};

void CheckTexts(const Checked& checked) {
    for (SceneObject* object : checked.Root().Tree(Search::All)) {
        for (const auto& component : object->Components()) {
            Members members;
            component->Describe(members);
            for (const Members::FieldEntry& field : members.Fields()) {
                // The type is compared before the cast below, since the address is untyped and the
                // cast would be wrong for a field of any other type.
                if (!IsTextKey(field.name) || *field.type->type != typeid(std::string)) continue;
                const auto& key = *static_cast<const std::string*>(field.address);
                // An empty key means that no text was chosen, which is allowed.
                if (!key.empty() && !Localisation::Find(key))
                    throw Error("{}: object \"{}\" names the text \"{}\", which en.json lacks", checked.file,
                                object->Name(), key);
            }
        }
    }
}

/// The names that a file's "include" keys give, anywhere in it, as tree ids.
void CollectIncludes(const Json& value, std::string_view prefix, std::set<std::string>& included) {
    if (value.IsObject()) {
        if (value["include"].IsText()) {
            const std::string& name = value["include"].AsText();
            // A name without a bundle may mean the resources or the including file's own bundle,
            // so both ids are noted. With the prefix "items:", the name "Props/Barrel" gives
            // "Props/Barrel.json" and "items:Props/Barrel.json"; a name with a colon is taken as
            // it stands.
            included.insert(name + ".json");
            if (name.find(':') == std::string::npos) included.insert(std::string(prefix) + name + ".json");
        }
        for (const std::string& key : value.Keys()) CollectIncludes(value[key], prefix, included);
    } else if (value.IsArray()) {
        for (const Json& item : value.Items()) CollectIncludes(item, prefix, included);
    }
}

/// A press looks for its handler on the control's object or the one it names, and then up through their parents;
/// so must the check. A file that others include is checked where it is included, with its parents there.
std::vector<std::string> HandlerFaults(const std::vector<Checked>& trees) {
    // Faults are gathered instead of raised, so that one bake can report them all.
    std::vector<std::string> faults;
    for (const Checked& checked : trees) {
        if (checked.included) continue;
        for (SceneObject* object : checked.Root().Tree(Search::All)) {
            for (const auto& component : object->Components()) {
                Members members;
                component->Describe(members);
                for (const Members::FieldEntry& field : members.Fields()) {
                    if (*field.type->type != typeid(HandlerCall)) continue;
                    const auto& call = *static_cast<const HandlerCall*>(field.address);
                    if (!call.handler.empty() && !call.Receiver(*component))
                        faults.push_back(fmt::format("{}: object \"{}\" calls {}, which nothing on it or above it has",
                                                     checked.file, object->Name(), call.handler));
                }
            }
        }
    }
    return faults;
}

/// What the content places and what each scene's context mediates.
Wiring Gather(const std::vector<Checked>& trees) {
    Wiring wiring;
    wiring.registered = ComponentTypes::Names();
    wiring.madeByCode = MadeByCodeList();
    for (const Checked& checked : trees) {
        std::set<std::string> placed;
        // Only collected during the walk: a context is recorded with all the components of its
        // file, and that set is complete only once every object has been visited.
        std::vector<ContextRoot*> roots;
        for (SceneObject* object : checked.Root().Tree(Search::All)) {
            for (const auto& component : object->Components()) {
                placed.insert(ComponentTypes::NameOf(typeid(*component)));
                if (auto* root = dynamic_cast<ContextRoot*>(component.get())) roots.push_back(root);
            }
        }
        wiring.placed.insert(placed.begin(), placed.end());
        // Kept apart from the full set, which also holds what the scenes place.
        if (!checked.scene) wiring.placedByTemplates.insert(placed.begin(), placed.end());
        for (ContextRoot* root : roots) {
            Wiring::SceneContext context{checked.file, {}, placed};
            for (const std::type_info* view : root->MediatedViews())
                context.mediated.push_back(ComponentTypes::NameOf(*view));
            wiring.contexts.push_back(std::move(context));
        }
    }
    return wiring;
}

void CheckTrees(const std::string& contentFolder, bool wiring) {
    // Content without English texts is still checked, only not for its text keys.
    const bool hasTexts = Assets::Exists("Localisation/en", ".json");
    if (hasTexts) Localisation::SetLanguage("en");

    // Building each tree loads what it names, and so finds unknown components, fields and assets.
    std::vector<Checked> trees;
    std::set<std::string> included;
    for (const std::string& name : Files::List(contentFolder)) {
        const std::string extension = Application::Project()["bundleExtension"].TextOr(".nimbi3d");
        if (!name.ends_with(extension)) continue;
        std::shared_ptr<Bundle> bundle = Bundle::Open(contentFolder + "/" + name);
        // Gives the ids their usual form: "items:" before a file of that bundle, nothing before a
        // file of a bundle without a name.
        const std::string prefix = bundle->Name().empty() ? "" : bundle->Name() + ":";
        for (const std::string& file : bundle->Files()) {
            // Language files and levels are data, not object trees.
            if (!file.ends_with(".json") || file.starts_with("Localisation/") || bundle->Name() == "levels") continue;
            const std::string id = prefix + file;
            try {
                Json value = Json::Parse(bundle->Read(file));
                if (!IsTemplate(file, value)) continue;
                std::shared_ptr<Template> tree;
                // A scene lists its objects under "objects", so they are put below a root made for
                // them. The root takes the file's name without the extension: "Menu.scene.json"
                // gives "Menu".
                if (file.ends_with(kSceneExtension)) {
                    // A scene's objects may name one another, as the objects of one file.
                    Json whole =
                        Json::Object({{"name", std::string(file.substr(0, file.size() - kSceneExtension.size()))},
                                      {"children", value["objects"]}});
                    tree = Template::FromJson(whole);
                } else {
                    tree = Template::Decode({prefix + file.substr(0, file.size() - 5), bundle->Read(file)});
                }
                // Called only for its effect. Building the tree inside the try lets an error carry
                // the id of the file.
                tree->Root();
                trees.push_back({id, tree, file.ends_with(kSceneExtension)});
                CollectIncludes(value, prefix, included);
            } catch (const std::exception& error) {
                throw Error("{}: {}", id, error.what());
            }
        }
    }

    for (Checked& checked : trees) {
        // Set only now, because a file may be included by one that is read after it; the set is
        // complete once all bundles are through. HandlerFaults depends on this flag.
        checked.included = included.contains(checked.file);
        if (hasTexts) CheckTexts(checked);
    }
    std::vector<std::string> faults = HandlerFaults(trees);
    if (wiring) {
        for (std::string& fault : WiringFaults(Gather(trees))) faults.push_back(std::move(fault));
    }
    if (!faults.empty()) {
        // Joins the faults into a single error, one to a line.
        std::string all;
        for (const std::string& fault : faults) all += (all.empty() ? "" : "\n") + fault;
        throw Error("{}", all);
    }
}

}  // namespace

void CheckContent(const std::string& contentFolder, bool wiring) {
    LaunchOptions options;
    options.headless = true;
    options.fixedStep = true;
    options.contentFolder = contentFolder;
    // Gives the run an empty data folder of its own. It is declared before the start, so it
    // outlives EndRun on both paths.
    Files::TemporaryFolder data;
    options.dataFolder = data.Path();
    Application::Start(options);
    try {
        // The list of trees is local to this call, so it is gone before EndRun, also when an error
        // is raised.
        CheckTrees(contentFolder, wiring);
    } catch (...) {
        EndRun();
        throw;
    }
    EndRun();
}

}  // namespace dustline::bake
