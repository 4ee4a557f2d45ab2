#include "level/environment/EnvironmentTheme.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {

const Registered<EnvironmentTheme> kEnvironmentTheme;

// How far beside, below and above a piece's road scenery must keep clear, in metres, and how much of each side of a
// shape's box is not the shape.
constexpr float kRoadSide = 5, kRoadBelow = 3, kRoadAbove = 12, kCoreInset = 0.15f;
constexpr float kGroundWidth = 600;  // m: anything wider is ground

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

int EnvironmentTheme::ClearTheRoad() {
    const Ref<Transform> world = GetTransform().Parent();
    if (!world) return 0;
    // Where a car may be: each piece's driven road, with room beside it and above it for a jump.
    std::vector<Bounds> road;
    for (SceneObject* root : Scenes::Roots()) {
        for (SceneObject* object : root->Tree()) {
            if (object->Tag() != "Road") continue;
            const Ref<Renderer> surface = object->GetInChildren<Renderer>();
            if (!surface) continue;
            Bounds reach = surface->WorldBounds();
            reach.min -= Vec3(kRoadSide, kRoadBelow, kRoadSide);
            reach.max += Vec3(kRoadSide, kRoadAbove, kRoadSide);
            road.push_back(reach);
        }
    }
    int hidden = 0;
    for (Transform* child : world->Children()) {
        SceneObject& part = child->Owner();
        const Ref<MeshRenderer> renderer = part.Get<MeshRenderer>();
        if (&part == &Owner() || !renderer || !renderer->mesh) continue;
        // The ground and the sea lie beneath every road. Of a shape, whose box is wider than the shape most of all
        // at its top, only the core counts.
        Bounds core = renderer->WorldBounds();
        if (std::max(core.Size().x, core.Size().z) > kGroundWidth) continue;
        const Vec3 inset = (core.max - core.min) * Vec3(kCoreInset, 0, kCoreInset);
        core.min += inset;
        core.max -= inset;
        const bool inTheWay =
            std::any_of(road.begin(), road.end(), [&](const Bounds& reach) { return reach.Overlaps(core); });
        part.SetActive(!inTheWay);
        hidden += inTheWay;
    }
    return hidden;
}

void EnvironmentTheme::Describe(Members& members) {
    members.Field("roadTexture", roadTexture);
    members.Field("startMountain", startMountain);
    members.Field("finishMountain", finishMountain);
}

void EnvironmentThemeMediator::OnRegister() {
    OnStartLevel();
    Listen(GameEvent::StartLevel, &EnvironmentThemeMediator::OnStartLevel);
}

void EnvironmentThemeMediator::OnStartLevel() {
    view->Dress();
    view->ClearTheRoad();
}

}  // namespace dustline
