#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace dustline {

class InputField;
class Label;

/// The editor's popups: save a level under an id, load a level by id, save the decor as a numbered preset, and the
/// error that a failed load shows. K opens the save popup, L the load popup; Return confirms the save or load popup
/// and Escape closes any of them. The decor popup is confirmed by its button alone.
class DulkEditorPopupManager final : public Component {
public:
    enum class Popup { None, Save, Load, Error, SaveEnvironment };

    Ref<SceneObject> savePopup, loadPopup, errorPopup, saveEnvPopup;
    Ref<InputField> saveInput, loadInput, saveEnvInput;
    /// The error popup's text, and the lines beneath the save and decor fields that say why a save was refused.
    Ref<Label> errorText, saveMessage, saveEnvMessage;

    Popup Open() const { return open_; }
    void OpenSavePopup();
    void OpenLoadPopup();
    void OpenErrorPopup(std::string message);
    void OpenSaveEnvironmentPopup();
    void ClosePopups();
    /// Saves under the id typed. A refused id or a failed write keeps the popup open with the error beside it, and
    /// the file as it was; a save removes the working level that test play left.
    void OnSaveConfirm();
    /// Loads the level of the id typed; one that cannot be read opens the error popup.
    void OnLoadConfirm();
    /// Saves the decor as the preset of the whole number typed; anything else, or a failed write, keeps the popup
    /// open with the reason beneath the field.
    void SaveEnvironment();

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
    void Show(Popup popup);
    void FocusNextFrame(const Ref<InputField>& field);

    Popup open_ = Popup::None;
    Ref<InputField> focusNext_;
    std::int64_t focusFrame_ = 0;
    bool confirmPending_ = false;
};

}  // namespace dustline
