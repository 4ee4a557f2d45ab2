/*
 * Shows the saved games as a column of rows and passes the player's choices on to callbacks,
 * without touching any file itself. Show stores the callbacks and permissions, then List builds
 * the rows and may be called again whenever the games change. A click on a row travels up to the
 * screen above it, which calls the matching choice with the game's name.
 */
#include "platform/game_services/SavedGameSelection.h"

#include <ctime>

#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<SavedGameSelectionScreen> kSavedGameSelectionScreen;
const Registered<SavedGameRow> kSavedGameRow;

constexpr float kRowGap = 10;

/// "Saved 29 Dec 2026, 20:47", in the device's time zone; "Never saved" for a game that has no time.
std::string SavedAt(double unixSeconds) {
    if (unixSeconds <= 0) return "Never saved";
    // Drops the fraction of a second, which the text does not show anyway.
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    std::strftime(text, sizeof text, "Saved %d %b %Y, %H:%M", &local);
    return text;
}

}  // namespace

void SavedGameSelectionScreen::Describe(Members& members) {
    members.Field("title", title);
    members.Field("rows", rows);
    members.Field("rowTemplate", rowTemplate);
    members.Field("newButton", newButton);
    members.Field("empty", empty);
    members.Handler("OnNewClick", &SavedGameSelectionScreen::OnNewClick);
    // Bound to Close itself, so this handler and the Escape key take the same path.
    members.Handler("OnCloseClick", &SavedGameSelectionScreen::Close);
}

// Has to run before List, which hands allowDelete_ to each row. Parts that are not set are
// skipped.
void SavedGameSelectionScreen::Show(const std::string& heading, bool allowCreate, bool allowDelete, Choices choices) {
    if (title) title->SetText(heading);
    if (newButton) newButton->SetActive(allowCreate);
    allowDelete_ = allowDelete;
    choices_ = std::move(choices);
}

void SavedGameSelectionScreen::List(const std::vector<GameServicesClient::SavedGame>& games) {
    if (!rows || !rowTemplate) return;
    // The old rows are destroyed at once, not later, because the loop below ends only when the
    // child count has dropped to zero.
    Transform& content = rows->GetTransform();
    while (content.ChildCount() > 0) DestroyNow(Ref<SceneObject>(&content.Child(0).Owner()));
    float top = 0;
    for (const GameServicesClient::SavedGame& game : games) {
        SceneObject& row = Instantiate(*rowTemplate, Ref<Transform>(&content));
        row.SetName("SavedGame " + game.name);
        row.SetActive(true);
        if (const Ref<RectLayout> rect = row.Get<RectLayout>()) {
            // The row spans the full width and hangs from the top edge. With the pivot at its own
            // top, the offset is the distance down: rows 80 high land at 0, -90 and -180.
            rect->anchorMin = {0, 1};
            rect->anchorMax = {1, 1};
            rect->pivot = {0.5f, 1};
            rect->anchoredPosition = {0, -top};
            rect->Apply();
            // The height is read after Apply, once the new anchors are in force.
            top += rect->Size().y + kRowGap;
        }
        if (const Ref<SavedGameRow> shown = row.Get<SavedGameRow>()) shown->Show(game, allowDelete_);
    }
    if (empty) empty->SetActive(games.empty());
}

void SavedGameSelectionScreen::Pick(const std::string& name) {
    if (choices_.pick) choices_.pick(name);
}

void SavedGameSelectionScreen::Remove(const std::string& name) {
    // The permission is tested here too, so hiding the button is not the only thing that prevents
    // a deletion.
    if (allowDelete_ && choices_.remove) choices_.remove(name);
}

void SavedGameSelectionScreen::OnNewClick() {
    if (choices_.create) choices_.create();
}

void SavedGameSelectionScreen::Close() {
    if (choices_.close) choices_.close();
}

void SavedGameSelectionScreen::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) Close();
}

void SavedGameRow::Describe(Members& members) {
    members.Field("nameLabel", nameLabel);
    members.Field("detailLabel", detailLabel);
    members.Field("deleteButton", deleteButton);
    members.Handler("OnPickClick", &SavedGameRow::OnPickClick);
    members.Handler("OnDeleteClick", &SavedGameRow::OnDeleteClick);
}

void SavedGameRow::Show(const GameServicesClient::SavedGame& saved, bool deletable) {
    // The name is kept apart from the label, which may show the description instead; the choices
    // need the name to find the game.
    game = saved.name;
    if (nameLabel) nameLabel->SetText(saved.description.empty() ? saved.name : saved.description);
    if (detailLabel) detailLabel->SetText(SavedAt(saved.lastModified));
    if (deleteButton) deleteButton->SetActive(deletable);
}

void SavedGameRow::OnPickClick() {
    // Works because List creates the rows beneath the screen's content; a row with no screen above
    // it ignores the click.
    if (const Ref<SavedGameSelectionScreen> screen = Owner().GetInParents<SavedGameSelectionScreen>())
        screen->Pick(game);
}

void SavedGameRow::OnDeleteClick() {
    if (const Ref<SavedGameSelectionScreen> screen = Owner().GetInParents<SavedGameSelectionScreen>())
        screen->Remove(game);
}

}  // namespace dustline
