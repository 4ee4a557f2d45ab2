/*
 * At its creation, a sprite's object gives way to a row of child tiles: the sprite's world width
 * sets their number and its unscaled width their spacing. A plain holder of an icon texture is
 * registered beside it.
 */
#include "driving/effects/Decoration.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

const Registered<ApplicationIcon> kApplicationIcon;
const Registered<RepeatSpriteBoundary> kRepeatSpriteBoundary;

}  // namespace

void ApplicationIcon::Describe(Members& members) { members.Field("Icon", Icon); }

int TileCount(float width) {
    float whole = std::round(width);
    // std::round takes halves away from zero, so an exact half is redone through half the width:
    // 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4. A width of 0.5 gives 0,
    // which the lower bound lifts to 1.
    if (std::abs(width - std::trunc(width)) == 0.5f) whole = 2 * std::round(width / 2);
    return std::max(1, int(whole));
}

void RepeatSpriteBoundary::OnCreate() {
    const Ref<SpriteRenderer> sprite = Owner().Get<SpriteRenderer>();
    if (!sprite) return;
    Transform& transform = GetTransform();
    const Vec3 worldSize = sprite->WorldBounds().Size();
    // At scale 2, bounds 6 m wide give a step of 3 m, yet still six tiles, since the count uses
    // the world width.
    const float width = worldSize.x / transform.LocalScale().x;
    const Vec3 origin = transform.Position();

    // The first tile, unscaled, where the object stands; the others are copies of it.
    SceneObject& first = SceneObject::Create(Owner().Name() + "Tile");
    first.SetLayer(Owner().Layer());
    first.GetTransform().SetPosition(origin);
    SpriteRenderer& tile = first.Add<SpriteRenderer>();
    tile.sprite = sprite->sprite;
    tile.uvRect = sprite->uvRect;
    tile.color = sprite->color;
    tile.size = sprite->size;
    tile.pivot = sprite->pivot;
    tile.sortingOrder = sprite->sortingOrder;
    const Ref<Transform> self(&transform);
    for (int i = 1; i < TileCount(worldSize.x); ++i) {
        SceneObject& copy = Instantiate(first);
        copy.GetTransform().SetPosition(origin + Vec3(width * float(i), 0, 0));
        copy.GetTransform().SetParent(self);
    }
    // The template joins the object last, so the copies are cloned from a tile without a parent.
    first.GetTransform().SetParent(self);
    sprite->SetEnabled(false);
}

}  // namespace dustline
