// The catalogue of pieces: its filters, stepping through it, the preview and the keyboard's step size.
#include <algorithm>

#include "editor/EditorTestDulk.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Label.h"

namespace dustline {

bool TypingInUi();

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool IsLine(const TemplatePtr& piece) {
    return piece && (Contains(piece->Name(), "StartLine") || Contains(piece->Name(), "FinishLine"));
}

/// The road pieces of a set whose names hold any of the words, in the set's order.
std::vector<TemplatePtr> Named(const std::vector<TemplatePtr>& set, std::initializer_list<std::string_view> words) {
    std::vector<TemplatePtr> chosen;
    for (const TemplatePtr& piece : set) {
        if (!piece || IsLine(piece)) continue;
        for (std::string_view word : words) {
            if (Contains(piece->Name(), word)) {
                chosen.push_back(piece);
                break;
            }
        }
    }
    return chosen;
}

}  // namespace

void EditorTestDulk::FillFilterGroups() {
    // Groups that the scene leaves empty are taken from the sets by the pieces' names.
    if (allObjects.empty()) {
        for (const TemplatePtr& piece : sceneObjects) {
            if (piece && !IsLine(piece)) allObjects.push_back(piece);
        }
    }
    if (straightRoads.empty()) straightRoads = Named(sceneObjects, {"Straight", "Bridge", "Ramp", "Jump", "Rough"});
    if (curvedRoads.empty()) curvedRoads = Named(sceneObjects, {"Right", "Left", "Curve"});
    if (intersectionRoads.empty()) intersectionRoads = Named(sceneObjects, {"Cross", "Tee"});
    if (oldstraightRoads.empty()) oldstraightRoads = Named(oldSceneObjects, {"Straight", "Ramp", "Climb"});
    if (oldCurvedRoads.empty()) oldCurvedRoads = Named(oldSceneObjects, {"Right", "Left", "Curve"});
    if (oldIntersectionRoads.empty()) oldIntersectionRoads = Named(oldSceneObjects, {"Cross", "Tee"});
}

void EditorTestDulk::SelectFilter(int filter) {
    const bool older = isLegacyPieces;
    // How high above the preview its camera stands for each kind of piece.
    float height = 40;
    switch (filter) {
        case 2: selectedList = older ? oldstraightRoads : straightRoads; break;
        case 3: selectedList = older ? oldCurvedRoads : curvedRoads; break;
        case 4: selectedList = older ? oldIntersectionRoads : intersectionRoads; break;
        case 5:
            selectedList = preSets;
            height = 25;
            break;
        case 6:
            selectedGameObjects.clear();
            selectedList.clear();
            for (const TemplatePtr& fence : fenceModels) {
                if (fence) {
                    selectedList.push_back(fence);
                } else {
                    Log::Info("[INFO]: Well, there is an empty fence object in fenceModels List!");
                }
            }
            height = 30;
            break;
        default: selectedList = older ? oldSceneObjects : allObjects; break;
    }
    pieceIndex = 0;
    ShowPreview();
    if (pieceRenderCamera) {
        // The preview camera glides to the height that frames this kind of piece.
        Transform& camera = pieceRenderCamera->GetTransform();
        const Vec3 from = camera.LocalPosition();
        cameraGlideFrom_ = from;
        cameraGlideTo_ = Vec3(from.x, previewPosition.y + height, from.z);
        cameraGlideLeft_ = 5;
    }
}

void EditorTestDulk::ChangePieceModels() {
    isLegacyPieces = !isLegacyPieces;
    selectedList = isLegacyPieces ? oldSceneObjects : allObjects;
    IncreasePieces();
}

TemplatePtr EditorTestDulk::PreviewedTemplate() const {
    if (!instantiatedPiece || pieceIndex < 0 || pieceIndex >= int(selectedList.size())) return nullptr;
    return selectedList[std::size_t(pieceIndex)];
}

void EditorTestDulk::IncreasePieces() {
    const int count = int(selectedList.size());
    if (pieceIndex < count - 1) {
        ++pieceIndex;
    } else if (pieceIndex == count - 1) {
        pieceIndex = 0;
    } else {
        return;
    }
    ShowPreview();
}

void EditorTestDulk::DecrasePieces() {
    // Past the end of the list, as a switch to a smaller set leaves the position, it stays there.
    const int count = int(selectedList.size());
    if (count == 0 || pieceIndex < 0 || pieceIndex >= count) return;
    pieceIndex = pieceIndex > 0 ? pieceIndex - 1 : count - 1;
    ShowPreview();
}

void EditorTestDulk::StepPreviewCamera(float delta) {
    if (cameraGlideLeft_ <= 0 || !pieceRenderCamera) return;
    cameraGlideLeft_ = std::max(0.0f, cameraGlideLeft_ - delta);
    const float t = 1 - cameraGlideLeft_ / 5;
    const float eased = t * t * (3 - 2 * t);
    pieceRenderCamera->GetTransform().SetLocalPosition(cameraGlideFrom_ + (cameraGlideTo_ - cameraGlideFrom_) * eased);
}

void EditorTestDulk::ShowPreview() {
    if (pieceIndex < 0 || pieceIndex >= int(selectedList.size()) || !selectedList[std::size_t(pieceIndex)]) return;
    if (instantiatedPiece) DestroyNow(instantiatedPiece);
    instantiatedPiece = nullptr;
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
    if (Input::KeyPressed(Key::Alpha0)) ChangePieceModels();
    if (Input::KeyPressed(Key::Alpha9)) EnterEnvironmentMode();
}

void EditorTestDulk::ArrangeGridSnap() {
    if (Input::KeyHeld(Key::LeftAlt)) {
        if (Input::KeyPressed(Key::KeypadPlus)) gridSnapValue += 0.1f;
        if (Input::KeyPressed(Key::KeypadMinus)) gridSnapValue -= 0.1f;
    }
    if (gridSnapValueText) gridSnapValueText->text = fmt::format("Grid Snap:  {:.7g}f", gridSnapValue);
}

}  // namespace dustline
