#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace dustline {

class InputField;
class Label;

/// The editor's popups: save a level under an id, load a level by id, and the error that a failed save or load
/// shows. K opens the save popup, L the load popup; Return confirms the open one and Escape closes it.
class DulkEditorPopupManager final : public Component {
public:
    enum class Popup { None, Save, Load, Error };

    Ref<SceneObject> savePopup, loadPopup, errorPopup;
    Ref<InputField> saveInput, loadInput;
    Ref<Label> errorText;

    Popup Open() const { return open_; }
    void OpenSavePopup();
    void OpenLoadPopup();
    void OpenErrorPopup(std::string message);
    void ClosePopups();
    /// Saves under the id typed. A refused id or a failed write keeps the popup open with the error beside it, and
    /// the file as it was; a save removes the working level that test play left.
    void OnSaveConfirm();
    /// Loads the level of the id typed; one that cannot be read opens the error popup.
    void OnLoadConfirm();

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
    void Show(Popup popup);

    Popup open_ = Popup::None;
};

}  // namespace dustline
