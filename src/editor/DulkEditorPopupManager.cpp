/*
 * Runs the level editor's popups as a small state machine: `open_` names the one popup showing,
 * and `Show` makes the scene objects agree with it. Keys and buttons lead to the same open and
 * confirm methods. `OnUpdate` drives the keys and carries two things over to a later frame, the
 * focus of a text field and a pressed Return, so that a key does not act twice. A confirmed save
 * goes to the level saver and a load to the editor; a failed save leaves its popup open with the
 * reason.
 */
#include "editor/DulkEditorPopupManager.h"

#include <charconv>

#include "editor/EditorTestDulk.h"
#include "editor/EnvironmentEditor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "level/record/CurrentLevelSaver.h"

namespace dustline {
namespace {

const Registered<DulkEditorPopupManager> kDulkEditorPopupManager;

// While a text field is selected, K and L are letters for it and not shortcuts.
bool Typing() {
    Ref<SceneObject> selected = Ui::Selected();
    return selected && selected->Get<InputField>();
}

void SetMessage(const Ref<Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void DulkEditorPopupManager::OnFirstFrame() {
    // The editor's start may have opened one already, for a level that could not be read.
    Show(open_);
}

void DulkEditorPopupManager::Show(Popup popup) {
    // Set even if the popup's object is missing, so the key handling follows this state and not
    // what is visible. Opening one popup hides the others, and `None` hides them all.
    open_ = popup;
    if (savePopup) savePopup->SetActive(popup == Popup::Save);
    if (loadPopup) loadPopup->SetActive(popup == Popup::Load);
    if (errorPopup) errorPopup->SetActive(popup == Popup::Error);
    if (saveEnvPopup) saveEnvPopup->SetActive(popup == Popup::SaveEnvironment);
}

void DulkEditorPopupManager::OpenSavePopup() {
    Show(Popup::Save);
    if (saveInput) {
        // The field starts with the id of the level last picked by button; without a saver it
        // keeps the text it had.
        if (Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance()) saveInput->SetText(saver->levelIDFromButton);
        FocusNextFrame(saveInput);
    }
    SetMessage(saveMessage, "");
}

void DulkEditorPopupManager::OpenSaveEnvironmentPopup() {
    Show(Popup::SaveEnvironment);
    SetMessage(saveEnvMessage, "");
    FocusNextFrame(saveEnvInput);
}

void DulkEditorPopupManager::OpenLoadPopup() {
    Show(Popup::Load);
    FocusNextFrame(loadInput);
}

void DulkEditorPopupManager::OpenErrorPopup(std::string message) {
    Show(Popup::Error);
    if (errorText) errorText->text = std::move(message);
}

void DulkEditorPopupManager::ClosePopups() {
    Show(Popup::None);
    focusNext_ = nullptr;
    // A Return pressed in the very frame that closes a popup is dropped here. Otherwise it would
    // confirm the next one, such as the error popup that `OnLoadConfirm` opens straight after
    // closing.
    confirmPending_ = false;
    Ui::SetSelected(nullptr);
}

void DulkEditorPopupManager::FocusNextFrame(const Ref<InputField>& field) {
    // Not in this frame: the key that opened the popup would type its letter into the field, and the Return that a
    // refused save answers ends the field's editing after this.
    focusNext_ = field;
    focusFrame_ = Time::FrameCount();
}

void DulkEditorPopupManager::OnSaveConfirm() {
    Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance();
    if (!saver) return;
    const std::string id = saveInput ? saveInput->Text() : saver->levelIDFromButton;
    try {
        saver->SaveLevel(id);
    } catch (const std::exception& error) {
        // The popup stays, so that another id can be tried; the old file is whole.
        Log::Warning("The level is not saved: {}", error.what());
        SetMessage(saveMessage, fmt::format("Not saved: {}", error.what()));
        FocusNextFrame(saveInput);
        return;
    }
    // The saved level is now the one to start from.
    Preferences::DeleteKey("WorkingData");
    ClosePopups();
}

void DulkEditorPopupManager::OnLoadConfirm() {
    Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    if (!editor || !loadInput) return;
    const std::string id = loadInput->Text();
    // Closed before anything can fail: closing later would also hide the error popup opened for a
    // bad id or an unreadable level. The id is read first and checked before it becomes part of a
    // level name; "7" loads "Level7".
    ClosePopups();
    if (!IsSafeName(id)) {
        OpenErrorPopup("A level id is letters, digits, \"_\" and \"-\"");
        return;
    }
    editor->LoadLevel("Level" + id);
}

void DulkEditorPopupManager::SaveEnvironment() {
    Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance();
    if (!saver || !saveEnvInput || saveEnvInput->Text().empty()) return;
    const std::string text = saveEnvInput->Text();
    int number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be the number. "12" passes; "12a" stops at the "a", so `end` is short
    // of the text's end; "-3" parses but is negative; " 5" fails because `from_chars` skips no
    // spaces; a number too big for an int comes back as a failure.
    if (failure != std::errc() || end != text.data() + text.size() || number < 0) {
        SetMessage(saveEnvMessage, "A preset number is a whole number");
        FocusNextFrame(saveEnvInput);
        return;
    }
    try {
        saver->SaveOnlyEnvironmentObjects(number);
    } catch (const std::exception& error) {
        Log::Warning("The decor is not saved: {}", error.what());
        SetMessage(saveEnvMessage, fmt::format("Not saved: {}", error.what()));
        FocusNextFrame(saveEnvInput);
        return;
    }
    saveEnvInput->SetText("");
    ClosePopups();
}

void DulkEditorPopupManager::OnUpdate() {
    // Strictly later: a focus asked for in frame 10 is given in frame 11 at the earliest, and
    // dropped if the popup has closed by then.
    if (focusNext_ && Time::FrameCount() > focusFrame_) {
        if (open_ != Popup::None) Ui::SetSelected(focusNext_->Owner());
        focusNext_ = nullptr;
    }
    // Return confirms in the frame after it: letters typed in its own frame reach the field first.
    const bool confirm = confirmPending_;
    confirmPending_ = (Input::KeyPressed(Key::Return) || Input::KeyPressed(Key::KeypadEnter)) &&
                      !Input::KeyHeld(Key::LeftShift) && open_ != Popup::None;
    switch (open_) {
        case Popup::None:
            // The design mode has the keys to itself.
            if (Typing() || EnvironmentEditor::IsEnvironmentDesign()) return;
            // With both keys pressed in one frame the load popup wins, since its `Show` comes
            // second.
            if (Input::KeyPressed(Key::K)) OpenSavePopup();
            if (Input::KeyPressed(Key::L)) OpenLoadPopup();
            return;
        case Popup::Save:
            if (confirm) OnSaveConfirm();
            break;
        case Popup::Load:
            if (confirm) OnLoadConfirm();
            break;
        case Popup::Error:
            if (confirm) ClosePopups();
            break;
        case Popup::SaveEnvironment: break;
    }
    if (Input::KeyPressed(Key::Escape)) ClosePopups();
}

void DulkEditorPopupManager::Describe(Members& members) {
    members.Field("savePopup", savePopup);
    members.Field("loadPopup", loadPopup);
    members.Field("errorPopup", errorPopup);
    members.Field("saveInput", saveInput);
    members.Field("loadInput", loadInput);
    members.Field("errorText", errorText);
    members.Field("saveEnvPopup", saveEnvPopup);
    members.Field("saveEnvInput", saveEnvInput);
    members.Field("saveMessage", saveMessage);
    members.Field("saveEnvMessage", saveEnvMessage);
    members.Handler("OpenSavePopup", &DulkEditorPopupManager::OpenSavePopup);
    members.Handler("OpenLoadPopup", &DulkEditorPopupManager::OpenLoadPopup);
    members.Handler("ClosePopups", &DulkEditorPopupManager::ClosePopups);
    members.Handler("OnSaveConfirm", &DulkEditorPopupManager::OnSaveConfirm);
    members.Handler("OnLoadConfirm", &DulkEditorPopupManager::OnLoadConfirm);
    members.Handler("OpenSaveEnvironmentPopup", &DulkEditorPopupManager::OpenSaveEnvironmentPopup);
    members.Handler("SaveEnvironment", &DulkEditorPopupManager::SaveEnvironment);
}

}  // namespace dustline
