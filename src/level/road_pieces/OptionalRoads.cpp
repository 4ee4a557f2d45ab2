/*
 * Repaints the road and the two mountains for a numbered theme. The objects are looked up by name
 * once, on the first frame, and SetTexture works from those stored references. A call before then
 * finds nothing to paint, and pieces added to the road later are not included.
 */
#include "level/road_pieces/OptionalRoads.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<OptionalRoads> kOptionalRoads;

// Positions in the mountain renderer's material list.
constexpr int kMountainRockSlot = 3;
constexpr int kMountainRoadSlot = 4;

Ref<SceneObject> ChildOf(std::string_view parent, std::string_view child) {
    Ref<SceneObject> found = Scenes::Find(parent);
    return found ? found->FindChild(child) : nullptr;
}

}  // namespace

void OptionalRoads::OnFirstFrame() {
    roadParent = Scenes::Find("Road");
    startLine = ChildOf("StartLine", "BaslangicDagi");
    finishLine = ChildOf("FinishLine", "BitisDagi");
    // The mountains are already found by now, so they can still be dressed when there is no road.
    if (!roadParent) return;
    for (Transform* child : roadParent->GetTransform().Children()) roadObjects.emplace_back(child->Owner());
}

void OptionalRoads::SetTexture(int textureID) {
    // Checked before anything is painted, so an unknown theme leaves the scene as it was.
    if (textureID < 0 || textureID >= int(optionalTextures.size()))
        throw Error("{} has no road texture {}", Owner().Name(), textureID);
    const std::shared_ptr<Texture>& road = optionalTextures[std::size_t(textureID)];
    // Theme 1 gives the default rock and theme 2 the new one, while theme 5 leaves the mountains
    // as the previous theme painted them.
    if (textureID <= 3) {
        const std::shared_ptr<Texture>& rock = textureID == 1 ? defaultMountainTexture : newMountainTexture;
        for (const Ref<SceneObject>& mountain : {startLine, finishLine}) {
            Ref<Renderer> renderer = mountain ? mountain->Get<Renderer>() : nullptr;
            if (!renderer) continue;
            renderer->OwnMaterial(kMountainRockSlot).SetTexture("_MainTex", rock);
            renderer->OwnMaterial(kMountainRoadSlot).SetTexture("_MainTex", road);
        }
    }
    for (const Ref<SceneObject>& piece : roadObjects) {
        Ref<Renderer> renderer = piece ? piece->GetInChildren<Renderer>() : nullptr;
        if (!renderer) continue;
        // A piece drawn in the default look by its colours alone gets that look, to be tinted.
        if (renderer->materials.empty()) renderer->materials.resize(1);
        renderer->OwnMaterial().SetTexture("_MainTex", road);
    }
}

void OptionalRoads::Describe(Members& members) {
    members.Field("optionalTextures", optionalTextures);
    members.Field("newMountainTexture", newMountainTexture);
    members.Field("defaultMountainTexture", defaultMountainTexture);
    members.Handler("SetTexture", &OptionalRoads::SetTexture);
}

}  // namespace dustline
