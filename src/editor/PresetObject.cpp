/*
 * Lists the underscore-named objects of its tree on creation and later hands those still alive to
 * a new parent and the caller's list.
 */
#include "editor/PresetObject.h"

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

const Registered<PresetObject> kPresetObject;

}  // namespace

void PresetObject::OnCreate() {
    childObjects.clear();
    for (SceneObject* object : Owner().Tree()) {
        if (object->Name().find('_') != std::string::npos) childObjects.emplace_back(*object);
    }
}

void PresetObject::BreakAllChilds(Transform& parent, std::vector<Ref<SceneObject>>& pieces) {
    for (const Ref<SceneObject>& piece : childObjects) {
        // A piece destroyed since OnCreate reads as empty and is skipped.
        if (!piece) continue;
        piece->GetTransform().SetParent(parent);
        pieces.push_back(piece);
    }
}

void PresetObject::Describe(Members&) {}

}  // namespace dustline
