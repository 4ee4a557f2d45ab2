#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/game_services/GameServicesClient.h"

namespace dustline {

class Label;
class RectLayout;
class SceneObject;

/// The game-services screen over everything else that lists the player's saved games, newest first, for the player
/// to pick one. Where the caller allows it, each row can delete its game and a button makes a new one. The close
/// button and Escape leave it with nothing picked. It only shows; what a choice does is the client's.
class SavedGameSelectionScreen final : public Component {
public:
    static constexpr const char* kTemplate = "GUI/SavedGameSelection";

    struct Choices {
        std::function<void(const std::string& name)> pick;
        std::function<void(const std::string& name)> remove;
        std::function<void()> create;
        std::function<void()> close;
    };

    Ref<Label> title;
    Ref<RectLayout> rows;  // holds the rows alone, from the top
    Ref<SceneObject> rowTemplate;
    Ref<SceneObject> newButton;
    Ref<SceneObject> empty;  // says that there is no game

    void Describe(Members& members) override;
    void Show(const std::string& heading, bool allowCreate, bool allowDelete, Choices choices);
    /// Replaces the rows.
    void List(const std::vector<GameServicesClient::SavedGame>& games);

    /// As its close button does.
    void Close();

    // The rows' actions.
    void Pick(const std::string& name);
    void Remove(const std::string& name);

protected:
    void OnUpdate() override;

private:
    void OnNewClick();

    Choices choices_;
    bool allowDelete_ = false;
};

/// One saved game of the selection screen: its name and when it was saved; a tap picks it.
class SavedGameRow final : public Component {
public:
    Ref<Label> nameLabel;
    Ref<Label> detailLabel;
    Ref<SceneObject> deleteButton;
    std::string game;

    void Describe(Members& members) override;
    void Show(const GameServicesClient::SavedGame& saved, bool deletable);

private:
    void OnPickClick();
    void OnDeleteClick();
};

}  // namespace dustline
