#pragma once

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextMesh.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// Raised by a marker for its mediator: `Click` with the level number, `PlayAudio` with an `AudioClipType`.
enum class LevelButtonEvent { Click, PlayAudio };

/// One level's marker on the map: locked, open (played) or the newest level, its stars, its number, and a glow
/// while it is selected. Its object is named with the level number after the first "_" ("Level_12"); a collider on
/// it receives the presses. A press that ends over the UI, or after a drag of the map, is no tap.
class LevelButtonView : public View, public PointerDownReceiver, public PointerUpReceiver {
public:
    static constexpr float kMaxTapDistanceSquared = 1000;  // px²
    static constexpr const char* kBounceClip = "MapMarkerBounce";

    Ref<SpriteRenderer> picture;
    std::shared_ptr<Texture> lockSprite;
    std::shared_ptr<Texture> normalSprite;
    std::shared_ptr<Texture> playedSprite;
    Ref<SceneObject> glow;
    Ref<Transform> starContainer;
    Ref<TextMesh> nameLabel;
    Ref<ParticleSystem> sparkles;

    void Describe(Members& members) override;

    /// Reads the level number from the name, writes it, deselects and hides the stars.
    void Init();
    int Index() const { return index_; }

    void SetLocked(bool locked);
    bool IsLocked() const;
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    /// Shows the first `count` stars.
    void SetStarCount(int count);
    /// The newest level's picture, without the glow.
    void ShowLastLevel();
    /// Selected, it shows the newest level's picture rather than the played one.
    void SetIsLast(bool isLast) { isLast_ = isLast; }
    /// Sparkles a unit above the marker.
    void PlaySparkles();

    /// The level number in a marker's name; 0 when there is none.
    static int IndexFromName(std::string name);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void ShowPicture(const std::shared_ptr<Texture>& sprite);

    int index_ = 0;
    bool selected_ = false;
    bool isLast_ = false;
    Ref<Animation> animation_;
    Vec2 pressPosition_{0};
};

class LevelButtonMediator : public Mediator<LevelButtonView> {
public:
    /// The marker that is selected, shared by every marker.
    static Ref<LevelButtonView>& Selected();

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};

    void OnRegister() override;
    void OnRemove() override;
    void Init();
    void MarkCurrent();
    /// `view` becomes the selected marker; the one before loses its glow.
    void TakeSelection();
    void OnClick(int level);
    void OnPlayAudio(AudioClipType clip);
    void OnLevelUnlocked();
};

}  // namespace dustline
