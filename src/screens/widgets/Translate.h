#pragma once

#include <string>

#include "engine/scene/SceneObject.h"

namespace dustline {

class Label;

/// Shows the text of `Key` in the player's language on the label of its object, and again after every change of
/// language. An empty key is the object's name, or failing that the label's text as authored.
class Translate final : public Component {
public:
    std::string Key;

    void Describe(Members& members) override;
    void SetKey(std::string key);
    /// What the localisation calls after each change of language.
    void OnLanguageChange() { SetTranslation(); }
    void SetTranslation();

private:
    void OnCreate() override;

    Ref<Label> label_;
};

}  // namespace dustline
