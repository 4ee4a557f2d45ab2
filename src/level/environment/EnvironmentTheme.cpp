#include "level/environment/EnvironmentTheme.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {

const Registered<EnvironmentTheme> kEnvironmentTheme;

// The parts of a line that carry its road, and the rock beneath them.
constexpr std::string_view kLineSlabs[] = {"Slab", "SlabBase", "Approach", "ApproachBase"};

bool Retexture(const Ref<Renderer>& renderer, const std::shared_ptr<Texture>& texture) {
    if (!renderer || !texture) return false;
    if (renderer->materials.empty()) renderer->materials.resize(1);  // the default look, to be tinted
    const std::shared_ptr<Material>& material = renderer->GetMaterial();
    if (material && material->GetTexture("_MainTex") == texture) return false;
    renderer->OwnMaterial().SetTexture("_MainTex", texture);
    return true;
}

bool Remesh(SceneObject& line, std::string_view child, const std::shared_ptr<Mesh>& mesh) {
    const Ref<SceneObject> mountain = line.FindChild(child);
    const Ref<MeshRenderer> renderer = mountain ? mountain->Get<MeshRenderer>() : nullptr;
    if (!renderer || !mesh || renderer->mesh == mesh) return false;
    renderer->mesh = mesh;
    return true;
}

}  // namespace

int EnvironmentTheme::Dress() {
    int changed = 0;
    for (SceneObject* root : Scenes::Roots()) {
        for (SceneObject* object : root->Tree(Search::All)) {
            if (object->Tag() == "Road") {
                // The road and what it stands on: rock, a bridge's timbers.
                for (const Ref<Renderer>& renderer : object->GetAllInChildren<Renderer>(Search::All))
                    changed += Retexture(renderer, roadTexture);
                continue;
            }
            // A line is known by its mountain, whatever the line itself is called.
            const bool start = bool(object->FindChild("BaslangicDagi")), finish = bool(object->FindChild("BitisDagi"));
            if (!start && !finish) continue;
            for (std::string_view slab : kLineSlabs) {
                if (const Ref<SceneObject> part = object->FindChild(slab))
                    changed += Retexture(part->Get<Renderer>(), roadTexture);
            }
            changed +=
                start ? Remesh(*object, "BaslangicDagi", startMountain) : Remesh(*object, "BitisDagi", finishMountain);
        }
    }
    return changed;
}

void EnvironmentTheme::Describe(Members& members) {
    members.Field("roadTexture", roadTexture);
    members.Field("startMountain", startMountain);
    members.Field("finishMountain", finishMountain);
}

void EnvironmentThemeMediator::OnRegister() {
    view->Dress();
    Listen(GameEvent::StartLevel, &EnvironmentThemeMediator::OnStartLevel);
}

}  // namespace dustline
