#include "bake/Check.h"

#include <set>

#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/HandlerCall.h"
#include "engine/scene/Members.h"
#include "engine/scene/Template.h"

namespace dustline::bake {

namespace {

constexpr std::string_view kSceneExtension = ".scene.json";

/// Whether a JSON file holds an object tree rather than other data (levels, texts, lists).
bool IsTemplate(std::string_view file, const Json& value) {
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
};

void CheckTrees(const std::string& contentFolder) {
    const bool hasTexts = Assets::Exists("Localisation/en", ".json");
    if (hasTexts) Localisation::SetLanguage("en");

    // Building each tree loads what it names, and so finds unknown components, fields and assets.
    std::vector<Checked> trees;
    for (const std::string& name : Files::List(contentFolder)) {
        const std::string extension = Application::Project()["bundleExtension"].TextOr(".nimbi3d");
        if (!name.ends_with(extension)) continue;
        std::shared_ptr<Bundle> bundle = Bundle::Open(contentFolder + "/" + name);
        const std::string prefix = bundle->Name().empty() ? "" : bundle->Name() + ":";
        for (const std::string& file : bundle->Files()) {
            if (!file.ends_with(".json") || file.starts_with("Localisation/") || bundle->Name() == "levels") continue;
            const std::string id = prefix + file;
            try {
                Json value = Json::Parse(bundle->Read(file));
                if (!IsTemplate(file, value)) continue;
                std::shared_ptr<Template> tree;
                if (file.ends_with(kSceneExtension)) {
                    // A scene's objects may name one another, as the objects of one file.
                    Json whole =
                        Json::Object({{"name", std::string(file.substr(0, file.size() - kSceneExtension.size()))},
                                      {"children", value["objects"]}});
                    tree = Template::FromJson(whole);
                } else {
                    tree = Template::Decode({prefix + file.substr(0, file.size() - 5), bundle->Read(file)});
                }
                tree->Root();
                trees.push_back({id, tree});
            } catch (const std::exception& error) {
                throw Error("{}: {}", id, error.what());
            }
        }
    }

    struct Call {
        std::string file, object, handler;
    };
    std::vector<Call> unanswered;
    std::vector<Component*> everyComponent;
    for (const Checked& checked : trees) {
        auto& root = const_cast<SceneObject&>(checked.tree->Root());
        for (SceneObject* object : root.Tree(Search::All)) {
            for (const auto& component : object->Components()) {
                everyComponent.push_back(component.get());
                Members members;
                component->Describe(members);
                for (const Members::FieldEntry& field : members.Fields()) {
                    if (*field.type->type == typeid(HandlerCall)) {
                        const auto& call = *static_cast<const HandlerCall*>(field.address);
                        if (!call.handler.empty() && !call.Receiver(*component))
                            unanswered.push_back({checked.file, object->Name(), call.handler});
                    } else if (hasTexts && IsTextKey(field.name) && *field.type->type == typeid(std::string)) {
                        const auto& key = *static_cast<const std::string*>(field.address);
                        if (!key.empty() && !Localisation::Find(key))
                            throw Error("{}: object \"{}\" names the text \"{}\", which en.json lacks", checked.file,
                                        object->Name(), key);
                    }
                }
            }
        }
    }
    // A handler may lie outside the tree that calls it, on a screen that the tree joins; but some component in the
    // content must have it.
    for (const Call& call : unanswered) {
        bool answered = false;
        for (Component* component : everyComponent) {
            if ((answered = component->HasHandler(call.handler))) break;
        }
        if (!answered)
            throw Error("{}: object \"{}\" calls {}, which no component has", call.file, call.object, call.handler);
    }
}

}  // namespace

void CheckContent(const std::string& contentFolder) {
    LaunchOptions options;
    options.headless = true;
    options.fixedStep = true;
    options.contentFolder = contentFolder;
    Files::TemporaryFolder data;
    options.dataFolder = data.Path();
    Application::Start(options);
    try {
        CheckTrees(contentFolder);
    } catch (...) {
        EndRun();
        throw;
    }
    EndRun();
}

}  // namespace dustline::bake
