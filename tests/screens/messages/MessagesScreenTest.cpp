/*
 * Puts the messages screen on a canvas, adds three messages and checks how their rows are laid out
 * and marked. The view copies its item template for a row, so the template's height is fixed
 * before the first Add.
 */
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "screens/messages/MessagesScreen.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using MessagesScreenTest = EngineTest;

TEST_F(MessagesScreenTest, RowsStackFromTheTopTwentyUnitsApartAndOnlyUnreadOnesAreMarked) {
    SceneObject& canvas = Build(R"({"name": "Canvas", "layer": "UI", "components": {"Canvas": {}}})");
    SceneObject& screen =
        Instantiate(*Assets::Load<Template>("GUI/MessagesScreen"), Ref<Transform>(&canvas.GetTransform()));
    RunFrames(1);
    const Ref<MessagesScreenView> view = screen.Get<MessagesScreenView>();
    ASSERT_TRUE(view && view->content);
    view->listItemTemplate->Get<RectLayout>()->sizeDelta.y = 100;
    const float emptyHeight = view->content->sizeDelta.y;
    view->Add({"Welcome", "Drive well", MessageState::Unread});
    view->Add({"Gift", "Coins", MessageState::Read});
    view->Add({"News", "A new car", MessageState::Unread});
    RunFrames(1);

    const Transform& rows = view->content->GetTransform();
    ASSERT_EQ(rows.ChildCount(), 3);
    // A row takes its height of 100 plus a gap of 20, so row 2 lies at -240.
    const float expected[] = {0, -120, -240};
    for (int row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(rows.Child(row).Owner().Get<RectLayout>()->anchoredPosition.y, expected[row]) << row;
        EXPECT_EQ(rows.Child(row).Owner().Get<MessageListItem>()->newIcon->Owner().ActiveSelf(), row != 1) << row;
    }
    // Three rows and the two gaps between them: 3 × 100 + 2 × 20 = 340, with no gap after the
    // last.
    EXPECT_FLOAT_EQ(view->content->sizeDelta.y, 340);
    EXPECT_EQ(rows.Child(2).Owner().Get<MessageListItem>()->titleLabel->Text(), "News");
    view->Clear();
    // The rows are gone as soon as Clear returns, without a frame in between.
    EXPECT_EQ(rows.ChildCount(), 0);
    EXPECT_FLOAT_EQ(emptyHeight, 0);
}

}  // namespace
}  // namespace dustline
