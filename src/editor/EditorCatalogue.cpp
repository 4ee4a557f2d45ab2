// The catalogue of pieces: its filters, stepping through it, the preview and the keyboard's step size.
#include <algorithm>

#include "editor/EditorTestDulk.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"

namespace dustline {

bool TypingInUi();

void EditorTestDulk::SelectFilter(int filter) {
    const bool older = isLegacyPieces;
    switch (filter) {
        case 2: selectedList = older ? oldstraightRoads : straightRoads; break;
        case 3: selectedList = older ? oldCurvedRoads : curvedRoads; break;
        case 4: selectedList = older ? oldIntersectionRoads : intersectionRoads; break;
        case 5: selectedList = preSets; break;
        default: selectedList = older ? oldSceneObjects : allObjects; break;
    }
    if (selectedList.empty()) selectedList = older ? oldSceneObjects : sceneObjects;
    pieceIndex = 0;
    ShowPreview();
}

void EditorTestDulk::SwitchPieceSet() {
    isLegacyPieces = !isLegacyPieces;
    SelectFilter(1);
}

void EditorTestDulk::IncreasePieces() {
    if (selectedList.empty()) return;
    pieceIndex = (pieceIndex + 1) % int(selectedList.size());
    ShowPreview();
}

void EditorTestDulk::DecrasePieces() {
    if (selectedList.empty()) return;
    pieceIndex = (pieceIndex + int(selectedList.size()) - 1) % int(selectedList.size());
    ShowPreview();
}

void EditorTestDulk::ShowPreview() {
    if (instantiatedPiece) DestroyNow(instantiatedPiece);
    instantiatedPiece = nullptr;
    if (selectedList.empty() || !selectedList[std::size_t(pieceIndex)]) return;
    const TemplatePtr& original = selectedList[std::size_t(pieceIndex)];
    // Away from the level, on a layer of its own, so that neither a capture nor a click finds it.
    SceneObject& preview = Instantiate(*original, nullptr, [&](SceneObject& object) {
        object.SetName(original->Name());
        object.GetTransform().SetPosition(previewPosition);
    });
    preview.SetLayerOfTree(LayerNamed("PiecePreview"));
    instantiatedPiece = preview;
}

void EditorTestDulk::FilterRoadsWithAlphaKeys() {
    if (TypingInUi()) return;
    const Key keys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5};
    for (int filter = 0; filter < 5; ++filter) {
        if (Input::KeyPressed(keys[filter])) SelectFilter(filter + 1);
    }
    if (Input::KeyPressed(Key::Alpha0)) SwitchPieceSet();
    if (Input::KeyPressed(Key::Alpha9)) EnterEnvironmentMode();
}

void EditorTestDulk::ArrangeGridSnap() {
    if (!Input::KeyHeld(Key::LeftAlt)) return;
    if (Input::KeyPressed(Key::KeypadPlus)) gridSnapValue += 0.1f;
    if (Input::KeyPressed(Key::KeypadMinus)) gridSnapValue = std::max(0.1f, gridSnapValue - 0.1f);
}

}  // namespace dustline
