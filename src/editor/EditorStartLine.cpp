// The start line's adjustment panel: its place and its heading, from sliders and number fields.
#include <charconv>

#include "editor/EditorTestDulk.h"
#include "engine/ui/Slider.h"

namespace dustline {
namespace {

/// The field's number, or none for text that is none.
std::optional<float> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void SetAxis(const Ref<SceneObject>& object, int axis, float value) {
    if (!object) return;
    Vec3 position = object->GetTransform().LocalPosition();
    position[axis] = value;
    object->GetTransform().SetLocalPosition(position);
}

void SetSlider(const Ref<Slider>& slider, float value) {
    if (slider) slider->SetValueQuietly(value);
}

}  // namespace

void EditorTestDulk::SetStartLinePositionX(float value) { SetAxis(inspectedObject, 0, value); }
void EditorTestDulk::SetStartLinePositionY(float value) { SetAxis(inspectedObject, 1, value); }
void EditorTestDulk::SetStartLinePositionZ(float value) { SetAxis(inspectedObject, 2, value); }

void EditorTestDulk::SetStartLinePositionXFromInputField(const std::string& text) {
    if (std::optional<float> value = Number(text)) SetAxis(inspectedObject, 0, *value);
}
void EditorTestDulk::SetStartLinePositionYFromInputField(const std::string& text) {
    if (std::optional<float> value = Number(text)) SetAxis(inspectedObject, 1, *value);
}
void EditorTestDulk::SetStartLinePositionZFromInputField(const std::string& text) {
    if (std::optional<float> value = Number(text)) SetAxis(inspectedObject, 2, *value);
}

void EditorTestDulk::SetStartLineRotationY(float value) {
    if (!inspectedObject) return;
    Transform& transform = inspectedObject->GetTransform();
    const Vec3 local = transform.LocalEulerAngles();
    transform.SetRotation(FromEuler(Vec3(local.x, value, local.z)));
}

void EditorTestDulk::SetStartLineRotationYValueFromInputField(const std::string& text) {
    if (std::optional<float> value = Number(text)) SetStartLineRotationY(*value);
}

void EditorTestDulk::ResetStartLinePositionY() {
    if (!inspectedObject) return;
    SetAxis(inspectedObject, 1, oldYPosValue);
    SetSlider(startLineYPosValueSlider, oldYPosValue);
}

void EditorTestDulk::ResetStartLineRotationY() {
    if (!inspectedObject) return;
    Transform& transform = inspectedObject->GetTransform();
    transform.SetRotation(FromEuler(Vec3(transform.EulerAngles().x, oldYRotValue, transform.LocalEulerAngles().z)));
    SetSlider(startLineYRotValueSlider, oldYRotValue);
}

void EditorTestDulk::GetStartLineRotationY() {
    if (inspectedObject) SetSlider(startLineYRotValueSlider, inspectedObject->GetTransform().LocalEulerAngles().y);
}
void EditorTestDulk::GetStartLinePositionY() {
    if (inspectedObject) SetSlider(startLineYPosValueSlider, inspectedObject->GetTransform().LocalPosition().y);
}
void EditorTestDulk::GetStartLinePositionZ() {
    if (inspectedObject) SetSlider(startLineZPosValueSlider, inspectedObject->GetTransform().LocalPosition().z);
}

}  // namespace dustline
