/*
 * Answers a script's questions about the running game: whether something is present, where to tap
 * it, and what the screen holds. Active scene objects and the UI are searched anew on each call,
 * so an answer holds only until the game moves on. TapPosition explains by its error why a tap is
 * impossible, DescribeScreen sums up the state for people, and Report gives it as JSON, with the
 * game's models added from GameReport.
 */
#include "app/launcher/ScreenState.h"

#include "app/launcher/GameModels.h"

#include <fmt/format.h>

#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Ui.h"
#include "mvc/View.h"

namespace dustline {
namespace {

template <class Visit>
void ForEachActiveComponent(Visit&& visit) {
    for (SceneObject* root : Scenes::Roots()) {
        // Only the root is asked whether it is active; below it, the visitor gets whatever the
        // tree yields.
        if (!root->Active()) continue;
        for (SceneObject* object : root->Tree()) {
            for (const auto& component : object->Components()) visit(*object, *component);
        }
    }
}

bool ArgumentMatches(const Json& argument, const std::string& written) {
    // A text argument is compared as written, so the word 3 matches the text "3". For other kinds
    // the word is parsed as JSON, so 3 matches the number, and a word that is not JSON matches
    // nothing.
    if (argument.IsText()) return argument.AsText() == written;
    try {
        return argument == Json::Parse(written);
    } catch (const std::exception&) {
        return false;
    }
}

bool OnScreen(Vec2 point) {
    const Vec2 size = Application::ScreenSize();
    // The far edges are outside: on a screen 1280 wide, x = 1279.5 is on it and 1280 is not.
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined.empty() ? "none" : joined;
}

}  // namespace

bool IsPresent(std::string_view name) {
    if (Scenes::Find(name)) return true;
    bool found = false;
    // The visit cannot be stopped early, so `found` holds on to the first match while the rest go
    // by.
    ForEachActiveComponent(
        [&](const SceneObject&, const Component& component) { found = found || TypeName(typeid(component)) == name; });
    return found;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const Ref<Label>& label : Scenes::FindComponents<Label>()) {
        if (label->Shown()) texts.push_back(label->Text());
    }
    return texts;
}

Vec2 TapPosition(std::string_view name, const std::optional<std::string>& argument) {
    // Brings the layout up to date first, since the tap points below depend on where the elements
    // lie.
    Ui::Layout();
    bool wired = false;
    const auto wiredTo = [&](const HandlerCall& call) {
        // Without an argument in the script, any call to that handler matches, whatever it passes.
        return call.handler == name && (!argument || ArgumentMatches(call.argument, *argument));
    };
    for (const Ref<Button>& button : Scenes::FindComponents<Button>()) {
        if (!wiredTo(button->onClick)) continue;
        // A match that cannot be tapped does not end the search, as another button may share the
        // handler. The flag makes the final error say "hidden" and not "not wired".
        wired = true;
        if (std::optional<Vec2> point = Ui::TapPoint(button->Owner())) return *point;
    }
    // Toggles are tried only after no button gave a point.
    for (const Ref<Toggle>& toggle : Scenes::FindComponents<Toggle>()) {
        if (!wiredTo(toggle->onValueChanged)) continue;
        wired = true;
        if (std::optional<Vec2> point = Ui::TapPoint(toggle->Owner())) return *point;
    }
    if (wired) throw Error("every button wired to {} is hidden, off screen or covered", name);
    // An argument makes sense only for a handler, so there is no falling back to an object of that
    // name.
    if (argument) throw Error("no active button is wired to {} with {}", name, *argument);

    const Ref<SceneObject> object = Scenes::Find(name);
    if (!object) throw Error("no active button is wired to {}, and no active object has that name", name);
    // An object with a rectangle belongs to the UI, which finds its point; any other is projected
    // through the main camera.
    if (object->Get<RectLayout>()) {
        if (std::optional<Vec2> point = Ui::TapPoint(*object)) return *point;
        throw Error("{} is hidden, off screen or covered", name);
    }
    const Ref<Camera> camera = Camera::Main();
    if (!camera) throw Error("{} lies in the world, and there is no main camera to see it", name);
    const Vec3 seen = camera->WorldToScreenPoint(object->GetTransform().Position());
    const Vec2 point(seen.x, seen.y);
    // A depth of 0 or less is not in front of the camera, though x and y may still fall within the
    // screen.
    if (seen.z <= 0 || !OnScreen(point)) throw Error("{} is off screen", name);
    // UI in front of the world object would take the tap, so it counts as covered.
    if (const Ref<SceneObject> cover = Ui::Raycast(point)) throw Error("{} is covered by {}", name, cover->Name());
    return point;
}

std::string DescribeScreen() {
    std::vector<std::string> scenes;
    for (const Scene* scene : Scenes::All()) scenes.push_back(scene->Name());
    std::vector<std::string> views;
    ForEachActiveComponent([&](const SceneObject& object, const Component& component) {
        // The cast accepts every class derived from View, while typeid names the actual class.
        if (dynamic_cast<const View*>(&component))
            views.push_back(fmt::format("{} on {}", TypeName(typeid(component)), object.Name()));
    });
    std::vector<std::string> texts;
    for (const std::string& text : VisibleTexts()) texts.push_back(fmt::format("\"{}\"", text));
    return fmt::format("on screen: scenes {}; views {}; texts {}; {} objects, {} errors logged", Joined(scenes),
                       Joined(views), Joined(texts), Scenes::ObjectCount(), Log::ErrorCount());
}

Json Report() {
    Json texts = Json::Array();
    for (std::string& text : VisibleTexts()) texts.Push(std::move(text));
    // Living particles by the name of their system's object, so that a burst can be seen to happen.
    Json particles = Json::Object();
    ForEachActiveComponent([&](const SceneObject& object, const Component& component) {
        const auto* system = dynamic_cast<const ParticleSystem*>(&component);
        if (!system) return;
        // Systems on objects of the same name are added up: 5 and 7 particles give 12. A system
        // with none still gets its key, with 0.
        particles.Set(object.Name(), particles[object.Name()].IntOr(0) + system->ParticleCount());
    });
    Json opened = Json::Array();
    for (const std::string& url : Application::OpenedUrls()) opened.Push(url);
    // Taken once, then spread over the top level, so that a path starts with `player` or `car`
    // directly.
    const Json game = GameReport();
    return Json::Object({{"screen", game["screen"]},
                         {"texts", texts},
                         {"objects", Scenes::ObjectCount()},
                         {"errors", Log::ErrorCount()},
                         {"level", game["level"]},
                         {"player", game["player"]},
                         {"run", game["run"]},
                         {"car", game["car"]},
                         {"particles", particles},
                         {"opened", opened}});
}

}  // namespace dustline
