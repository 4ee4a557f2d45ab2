/*
 * Builds the profile screen from its template on a bare canvas and checks its tabs, the stacking
 * of list rows and the figures of an achievement. Tabs are switched through the view's handler
 * with the tab's number, and a frame is run before a list page is used. The lists are filled by
 * hand through their views. A small helper component empties a list during destruction, to show
 * that the screen can be torn down while rows are still listed.
 */
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "screens/profile/ProfileScreen.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Empties a list as its object goes, as a list tab's mediator does when its context ends with the scene.
class EmptiesListWhenDestroyed final : public Component {
public:
    Ref<ListTabView> list;

private:
    void OnDestroy() override {
        // The reference turns false once its object is destroyed, so the check covers a list that
        // went first as well as one never set.
        if (list) list->RemoveRows();
    }
};
// Registers the component type before the tests run.
const Registered<EmptiesListWhenDestroyed> kEmptiesListWhenDestroyed;

class ProfileScreenTest : public EngineTest {
protected:
    // The canvas comes first because the template is instantiated beneath it. The returned
    // reference is good only as long as the screen lives.
    ProfileScreenView& Open() {
        SceneObject& canvas = Build(R"({"name": "Canvas", "layer": "UI", "components": {"Canvas": {}}})");
        SceneObject& screen =
            Instantiate(*Assets::Load<Template>("GUI/ProfileScreen"), Ref<Transform>(&canvas.GetTransform()));
        RunFrames(1);
        return *screen.Get<ProfileScreenView>();
    }
    // Pages and buttons are matched by position, so child n of one belongs to child n of the
    // other. With shown at 2, page 2 is active and button 2 has the active colour but takes no
    // press; the others are the reverse.
    static void ExpectShown(const ProfileScreenView& view, int shown) {
        for (int tab = 0; tab < view.Content->ChildCount(); ++tab) {
            SceneObject& button = view.Buttons->Child(tab).Owner();
            EXPECT_EQ(view.Content->Child(tab).Owner().ActiveSelf(), tab == shown) << tab;
            EXPECT_EQ(button.Get<Button>()->interactable, tab != shown) << tab;
            EXPECT_EQ(button.Get<Image>()->color, tab == shown ? view.ActiveColor : view.PassiveColor) << tab;
        }
    }
};

TEST_F(ProfileScreenTest, TheChosenPageAloneIsShownAndItsButtonCannotBePressedAgain) {
    ProfileScreenView& view = Open();
    ASSERT_EQ(view.Content->ChildCount(), 4);
    ExpectShown(view, static_cast<int>(ProfileTabType::Profile));
    view.CallHandler("OnChangeScreenClick", Json(static_cast<int>(ProfileTabType::CountryList)));
    ExpectShown(view, static_cast<int>(ProfileTabType::CountryList));
}

TEST_F(ProfileScreenTest, ListRowsStackFromTheTopInAlternatingColoursAndEmptyAgain) {
    ProfileScreenView& screen = Open();
    screen.CallHandler("OnChangeScreenClick", Json(static_cast<int>(ProfileTabType::WorldList)));
    RunFrames(1);
    // Page 3 is where the world list must sit; a changed page order in the template makes the
    // assertion below fail.
    const Ref<LeaderboardTabView> list = screen.Content->Child(3).Owner().Get<LeaderboardTabView>();
    ASSERT_TRUE(list);
    const float height = list->ListItemTemplate->Get<RectLayout>()->sizeDelta.y;
    // The leading numbers 7, 2 and 9 differ from the places 1, 2 and 3, so the rank check below
    // fails if a row prints its entry's number.
    const LeaderboardVo entries[] = {{7, "Ana", "TR", 900}, {2, "Ben", "DE", 850}, {9, "Cem", "ES", 700}};
    for (const LeaderboardVo& entry : entries) {
        const Ref<SceneObject> row = list->AddRow();
        // RowCount already includes the row just added, so the first row is shown with place 1.
        row->Get<LeaderboardListItem>()->Show(entry, list->RowCount());
    }
    const Transform& rows = list->Content->GetTransform();
    ASSERT_EQ(rows.ChildCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SceneObject& item = rows.Child(row).Owner();
        // Rows hang down from the top: row 0 at 0, row 1 one height below, row 2 two heights
        // below.
        EXPECT_FLOAT_EQ(item.Get<RectLayout>()->anchoredPosition.y, -height * float(row)) << row;
        // The loop counts from 0 but the colour names count from 1, so row 0 is the first row and
        // takes the odd colour.
        EXPECT_EQ(item.Get<Image>()->color, row % 2 == 0 ? list->ItemColorOdd : list->ItemColorEven) << row;
        EXPECT_EQ(item.Get<LeaderboardListItem>()->IndexLabel->Text(), std::to_string(row + 1)) << "ranks by place";
    }
    EXPECT_FLOAT_EQ(list->Content->sizeDelta.y, height * 3);
    list->RemoveRows();
    EXPECT_EQ(rows.ChildCount(), 0);
}

TEST_F(ProfileScreenTest, AListEmptiedWhileTheScreenItselfGoesEnds) {
    ProfileScreenView& screen = Open();
    screen.CallHandler("OnChangeScreenClick", Json(static_cast<int>(ProfileTabType::WorldList)));
    RunFrames(1);
    const Ref<LeaderboardTabView> list = screen.Content->Child(3).Owner().Get<LeaderboardTabView>();
    ASSERT_TRUE(list);
    for (int row = 0; row < 3; ++row) list->AddRow();
    // Attached to the screen's own object, so RemoveRows is called while that same object is being
    // destroyed.
    screen.Owner().Add<EmptiesListWhenDestroyed>().list = list;
    const Ref<SceneObject> gone(&screen.Owner());
    DestroyNow(gone);  // the rows are unreachable by now, yet still listed under the list
    // An empty reference shows that the destruction ran to its end despite the call back into the
    // list.
    EXPECT_FALSE(gone);
}

TEST_F(ProfileScreenTest, AnAchievementShowsItsStarsAndItsTotalBeforeItsSteps) {
    ProfileScreenView& screen = Open();
    screen.CallHandler("OnChangeScreenClick", Json(static_cast<int>(ProfileTabType::Achievements)));
    RunFrames(1);
    const Ref<AchievementsTabView> list = screen.Content->Child(1).Owner().Get<AchievementsTabView>();
    const Ref<AchievementsListItem> item = list->AddRow()->Get<AchievementsListItem>();
    // Two stars, step 3 of 10 and a reward of 50: the label puts the total first as "10/3", the
    // slider runs to 10 and stands at 3, and star children 0 and 1 are lit.
    item->Show({"a", "Finish ten levels", 2, 3, 10, {"Coin", 50}});
    EXPECT_EQ(item->StepSliderLabel->Text(), "10/3");
    EXPECT_FLOAT_EQ(item->StepSlider->maxValue, 10);
    EXPECT_FLOAT_EQ(item->StepSlider->Value(), 3);
    const Transform& stars = *item->StarContainer;
    for (int star = 0; star < stars.ChildCount(); ++star) EXPECT_EQ(stars.Child(star).Owner().ActiveSelf(), star < 2);
    EXPECT_EQ(item->RewardAmountLabel->Text(), "50");
}

}  // namespace
}  // namespace dustline
