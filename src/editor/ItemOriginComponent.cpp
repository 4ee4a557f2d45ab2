/*
 * Keeps a list of the editor's selectable items and a second list of the chosen ones, and repaints
 * an item's materials to show or drop a highlight. Record runs once, at the first frame or before
 * the first paint, and stores the shader of each material; SelectObject and DeSelectObject both
 * call it first, so there is a look to go back to. OnSelect and OnDeselect carry the choice over
 * to the editor's multipleSelections, and DeSelectAll lets the chosen items go through OnDeselect.
 * Both lists are shared by all items of a run.
 */
#include "editor/ItemOriginComponent.h"

#include <algorithm>

#include "editor/EditorTestDulk.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<ItemOriginComponent> kItemOriginComponent;
PerRun<std::vector<Ref<ItemOriginComponent>>> gAll;
PerRun<std::vector<Ref<ItemOriginComponent>>> gChosen;
PerRun<std::size_t> gPruneAt;

constexpr Color kPlain{1, 1, 1, 1}, kLit{0, 1, 0, 1}, kHot{1, 0, 0, 1};

void Forget(std::vector<Ref<ItemOriginComponent>>& list, const ItemOriginComponent* item) {
    std::erase_if(list, [item](const Ref<ItemOriginComponent>& each) { return !each || each.Get() == item; });
}

/// A renderer without materials draws with a plain white "Standard" one.
int MaterialCount(const Renderer& renderer) { return std::max(1, int(renderer.materials.size())); }

/// Paints one material of a renderer, copying it for the renderer first when it is shared and would change.
void Paint(Renderer& renderer, int index, Color color, const Shader& shader) {
    const std::shared_ptr<Material>& shared = renderer.GetMaterial(index);
    const Color now = shared ? shared->MainColor() : kPlain;
    const Shader& drawnWith = shared ? shared->GetShader() : Shader::Standard();
    // Leaving here when colour and shader already match keeps a shared material shared; only a
    // real change gives the renderer its own copy.
    if (now == color && &drawnWith == &shader) return;
    // MaterialCount reports 1 even for an empty list, so the slot may have to be made before
    // OwnMaterial is asked for it.
    if (renderer.materials.size() <= std::size_t(index)) renderer.materials.resize(std::size_t(index) + 1);
    Material& own = renderer.OwnMaterial(index);
    own.SetColor("_MainColor", color);
    own.SetShader(shader);
}

}  // namespace

std::vector<Ref<ItemOriginComponent>>& ItemOriginComponent::AllMySelectables() { return *gAll; }
std::vector<Ref<ItemOriginComponent>>& ItemOriginComponent::CurrentlySelected() { return *gChosen; }

void ItemOriginComponent::OnCreate() {
    // Editor items are for the editor alone.
    if (!EditorTestDulk::Instance() && Scenes::Active().Name() != "levelEditor") {
        // The return keeps the item out of gAll, so the box selection does not meet an item on its
        // way out.
        Destroy(Ref<Component>(*this));
        return;
    }
    // Destroyed items leave the list when it has doubled since it was last pruned, so that clearing a level of
    // thousands of pieces costs no more than building it.
    std::vector<Ref<ItemOriginComponent>>& all = *gAll;
    // A prune that leaves 100 items sets the next one at 200 entries, and one that leaves 10 sets
    // it at 64.
    if (all.size() >= *gPruneAt) {
        std::erase_if(all, [](const Ref<ItemOriginComponent>& item) { return !item; });
        *gPruneAt = std::max<std::size_t>(64, all.size() * 2);
    }
    all.emplace_back(*this);
}

void ItemOriginComponent::OnFirstFrame() { Record(); }

void ItemOriginComponent::Record() {
    if (recorded_) return;
    recorded_ = true;
    rendererComp.clear();
    startShaders.clear();
    shaderFrom_.clear();
    for (const Ref<Renderer>& renderer : Owner().GetAllInChildren<Renderer>()) {
        if (!renderer) continue;
        rendererComp.push_back(renderer);
        // Renderers with 2, 1 and 3 materials get the offsets 0, 2 and 3 into six shaders, so one
        // renderer's share ends where the next begins.
        shaderFrom_.push_back(startShaders.size());
        for (int i = 0; i < MaterialCount(*renderer); ++i) {
            const std::shared_ptr<Material>& material = renderer->GetMaterial(i);
            const Shader& shader = material ? material->GetShader() : Shader::Standard();
            startShaders.push_back(&shader);
            // The material's own shader is passed in, so this paint can change the colour alone:
            // an item starts out white whatever its materials held.
            Paint(*renderer, i, kPlain, shader);
        }
    }
    defaultColor = kPlain;
}

void ItemOriginComponent::OnDestroy() {
    // IfCreated avoids making the list just to search it. The entry in gAll stays until a later
    // OnCreate prunes it.
    if (auto* chosen = gChosen.IfCreated()) Forget(*chosen, this);
}

Color ItemOriginComponent::PulseColor(bool ground, float seconds) {
    // At 0.05 s an ordinary item has f = 10 * 0.05 = 0.5 and the colour (0.5, 0.5, 0, 1). Ground
    // gets to its own halfway colour, (0.5, 1, 0.5, 1), at 0.25 s.
    const float f = std::clamp(PingPong(ground ? 2 * seconds : 10 * seconds, 1.0f), 0.0f, 1.0f);
    const Color from = ground ? kPlain : kLit, to = ground ? kLit : kHot;
    return from + (to - from) * f;
}

void ItemOriginComponent::SelectObject() {
    Record();
    selectedColor = PulseColor(isGroundObject, Time::Now());
    const Shader& standard = Shader::Standard();
    for (const Ref<Renderer>& renderer : rendererComp) {
        if (!renderer) continue;
        for (int i = 0; i < MaterialCount(*renderer); ++i) Paint(*renderer, i, selectedColor, standard);
    }
}

void ItemOriginComponent::DeSelectObject() {
    Record();
    for (std::size_t r = 0; r < rendererComp.size(); ++r) {
        const Ref<Renderer>& renderer = rendererComp[r];
        if (!renderer) continue;
        // Each material takes back the shader recorded for it, however many renderers have gone since.
        const std::size_t from = shaderFrom_[r],
                          to = r + 1 < shaderFrom_.size() ? shaderFrom_[r + 1] : startShaders.size();
        for (int i = 0; i < MaterialCount(*renderer); ++i) {
            const std::size_t at = from + std::size_t(i);
            // A material added since Record has no stored shader and falls back to the standard
            // one.
            Paint(*renderer, i, defaultColor, at < to ? *startShaders[at] : Shader::Standard());
        }
    }
}

void ItemOriginComponent::OnSelect() {
    const Ref<ItemOriginComponent> self(*this);
    std::vector<Ref<ItemOriginComponent>>& chosen = *gChosen;
    if (std::find(chosen.begin(), chosen.end(), self) == chosen.end()) chosen.push_back(self);
    if (Ref<EditorTestDulk> editor = EditorTestDulk::Instance()) editor->multipleSelections.emplace_back(Owner());
}

void ItemOriginComponent::OnDeselect() {
    DeSelectObject();
    Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    if (!editor) return;
    std::vector<Ref<SceneObject>>& members = editor->multipleSelections;
    const auto found = std::find(members.begin(), members.end(), Ref<SceneObject>(Owner()));
    if (found != members.end()) members.erase(found);
}

void ItemOriginComponent::DeSelectAll() {
    // The list is moved out and emptied before the walk, so CurrentlySelected already reads empty
    // while the items are let go.
    std::vector<Ref<ItemOriginComponent>> chosen = std::move(*gChosen);
    gChosen->clear();
    for (const Ref<ItemOriginComponent>& item : chosen) {
        if (item) item->OnDeselect();
    }
}

void ItemOriginComponent::Describe(Members& members) {
    members.Field("isRoadObject", isRoadObject);
    members.Field("isDecorationRock", isDecorationRock);
    members.Field("isGroundObject", isGroundObject);
    members.Field("defaultColor", defaultColor);
}

}  // namespace dustline
