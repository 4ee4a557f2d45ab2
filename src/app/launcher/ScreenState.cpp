#include "app/launcher/ScreenState.h"

#include <fmt/format.h>

#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Scenes.h"
#include "mvc/View.h"

namespace dustline {
namespace {

template <class Visit>
void ForEachActiveComponent(Visit&& visit) {
    for (SceneObject* root : Scenes::Roots()) {
        if (!root->Active()) continue;
        for (SceneObject* object : root->Tree()) {
            for (const auto& component : object->Components()) visit(*object, *component);
        }
    }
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
    ForEachActiveComponent(
        [&](const SceneObject&, const Component& component) { found = found || TypeName(typeid(component)) == name; });
    return found;
}

std::string DescribeScreen() {
    std::vector<std::string> scenes;
    for (const Scene* scene : Scenes::All()) scenes.push_back(scene->Name());
    std::vector<std::string> views;
    ForEachActiveComponent([&](const SceneObject& object, const Component& component) {
        if (dynamic_cast<const View*>(&component))
            views.push_back(fmt::format("{} on {}", TypeName(typeid(component)), object.Name()));
    });
    return fmt::format("on screen: scenes {}; views {}; {} objects, {} errors logged", Joined(scenes), Joined(views),
                       Scenes::ObjectCount(), Log::ErrorCount());
}

Json Report() {
    return Json::Object({{"screen", Json()},
                         {"texts", Json::Array()},
                         {"objects", Scenes::ObjectCount()},
                         {"errors", Log::ErrorCount()},
                         {"level", Json()},
                         {"player", Json()},
                         {"run", Json()},
                         {"car", Json()}});
}

}  // namespace dustline
