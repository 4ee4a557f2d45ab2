/*
 * Describes the sun and the blob shadows to the component system and keeps the enabled ones in
 * RenderLists. OnEnable adds the component's own address and OnDisable takes it out, so the two
 * must stay paired and use the same list.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/Members.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

const Registered<Light> kLight;
const Registered<BlobShadow> kBlobShadow;

}  // namespace

void Light::Describe(Members& members) {
    members.Field("color", color);
    members.Field("intensity", intensity);
    members.Field("shadows", shadows);
    members.Field("shadowStrength", shadowStrength);
}

Vec3 Light::Direction() const { return Normalized(GetTransform().Forward()); }

void Light::OnEnable() { RenderLists::Add(&RenderLists::Lists::lights, this); }
void Light::OnDisable() { RenderLists::Remove(&RenderLists::Lists::lights, this); }

void BlobShadow::Describe(Members& members) {
    members.Field("radius", radius);
    members.Field("strength", strength);
    members.Field("reach", reach);
    members.Field("offset", offset);
    members.Field("onlyBelowTopQuality", onlyBelowTopQuality);
}

// The offset is in the object's own axes, so it is turned into the world's before being added to
// the position.
Vec3 BlobShadow::Centre() const { return GetTransform().Position() + GetTransform().TransformDirection(offset); }

void BlobShadow::OnEnable() { RenderLists::Add(&RenderLists::Lists::blobs, this); }
void BlobShadow::OnDisable() { RenderLists::Remove(&RenderLists::Lists::blobs, this); }

}  // namespace dustline
