#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Label.h"
#include "mvc/View.h"

namespace dustline {

enum class PaintShopEvent { ChangeColor, Paint, PlaySound, CheckIfUserBought, GetColorIndex };

/// The paint tab: a strip of colour buttons (a lock on each colour not yet bought for the car, a mark on each bought
/// one) and the buy button, shown once a locked colour is tapped.
class PaintShopView : public View {
public:
    Ref<Transform> contentContainer;  // the colour buttons lie under it
    Ref<SceneObject> paintButton;
    Ref<Label> priceLabel;         // on the buy button
    std::vector<Color> colorList;  // one a colour button, in their order

    void Describe(Members& members) override;

    /// A colour button's tap: previews the colour, and offers it for sale when it is still locked.
    void OnChangeColor(int index);
    /// Shows the buy button exactly when the colour button's lock is shown.
    void CheckColorBuy(const SceneObject& colorButton);
    /// The colour buttons, in hierarchy order: the active objects under `contentContainer` with a button and a name
    /// that contains "ColorButton".
    std::vector<Ref<SceneObject>> ColorButtons() const;
    void OnSwipe(float movement);

protected:
    void OnFirstFrame() override;

private:
    void OnPaintClick() { dispatcher.Dispatch(PaintShopEvent::Paint); }
    void OnPreClick();
    void OnNextClick();
};

}  // namespace dustline
