/*
 * Opens the game's panels through the screen model and checks which answer each one gives to taps,
 * Escape, a close event or a result sent by its own view. Titles, labels and answer actions are
 * written to the model first and the panel is opened after that, so several panels can be stacked
 * with answers of their own. Most tests share one list of noted answers, whose order shows who
 * answered first. The rating panel is judged by the settings, saves and opened addresses it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "frame/events/PanelEvents.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/SettingsVo.h"
#include "frame/screen/IScreenModel.h"
#include "screens/ScreenTest.h"
#include "screens/panels/PanelViews.h"

namespace dustline {
namespace {

class PanelsTest : public ScreenTest {
protected:
    IScreenModel& Model() { return Get<IScreenModel>(); }
    /// Opens a panel whose answers are noted under `name`.
    void OpenAsking(GameElement panel, const std::string& name) {
        // Each call overwrites the same model fields. A panel that lies beneath another can answer
        // correctly only if it took its actions over when it opened.
        Model().SetTitle(name + " title");
        Model().SetDescription(name + " description");
        Model().SetButtonLabel(name + " yes");
        Model().SetCancelButtonLabel(name + " no");
        // The name is captured by value because the action runs long after this call has returned.
        Model().SetOnConfirm([this, name] { answers.push_back(name + " confirmed"); });
        Model().SetOnCancel([this, name] { answers.push_back(name + " cancelled"); });
        Open(panel);
    }

    // Answers from all panels in the order given, so one comparison checks both which action ran
    // and when.
    std::vector<std::string> answers;
};

TEST_F(PanelsTest, EachPanelAnswersWithTheActionsItWasOpenedWith) {
    OpenAsking(GameElement::PurchasePanel, "buy");
    OpenAsking(GameElement::ConfirmPanel, "quit");
    // "quit" was opened last and lies on top, so the cancel reaches it and leaves the purchase as
    // the one panel open.
    Tap("OnCancelClick");  // the question on top
    EXPECT_EQ(OpenPanels(), 1);
    Tap("OnConfirmClick");  // the purchase beneath, now on top again
    EXPECT_EQ(answers, (std::vector<std::string>{"quit cancelled", "buy confirmed"}));
    RunFrames(1);
    EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(PanelsTest, APanelTakesEveryTapMeantForWhatLiesBeneath) {
    OpenAsking(GameElement::ConfirmPanel, "quit");
    // The position is read while the question is still on top. The later tap goes to that point on
    // the screen, not to the button, so whatever covers it receives the tap.
    const Vec2 cancel = FindButton("OnCancelClick")->Owner().Get<RectLayout>()->ScreenPosition();
    OpenAsking(GameElement::AlertPanel, "notice");
    TapAt(cancel);
    TapAt({5, 5});  // a corner, on nothing but the shade
    // Nothing at all may be noted: the question must not be reached, and a tap on the shade must
    // not dismiss the notice either.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(OpenPanels(), 2);
}

TEST_F(PanelsTest, EscapeAnswersOnlyThePanelsThatOfferAWayOut) {
    struct Case {
        GameElement panel;
        std::vector<std::string> answers;
    };
    // The expected list doubles as the expected state: an answer means the panel closes, an empty
    // list means it ignores Escape and stays open. The alert answers Escape with its confirm
    // action, the question and the advert with their cancel action.
    for (const Case& test : std::vector<Case>{{GameElement::AlertPanel, {"p confirmed"}},
                                              {GameElement::ConfirmPanel, {"p cancelled"}},
                                              {GameElement::AdPanel, {"p cancelled"}},
                                              {GameElement::RewardPanel, {}},
                                              {GameElement::PurchasePanel, {}},
                                              {GameElement::WatchAdPanel, {}}}) {
        answers.clear();
        // Panels that ignore Escape are still open from the round before. Without this,
        // PurchasePanel would open above RewardPanel and the count of 1 would fail.
        ClosePanels();
        OpenAsking(test.panel, "p");
        ASSERT_EQ(OpenPanels(), 1) << EnumName(test.panel);
        Press("Escape");
        EXPECT_EQ(answers, test.answers) << EnumName(test.panel);
        EXPECT_EQ(OpenPanels(), test.answers.empty() ? 1 : 0) << EnumName(test.panel);
    }
}

TEST_F(PanelsTest, TheProbesCloseAnswersEveryOneButtonPanelWithAClick) {
    std::vector<GameEvent>& sounds = Hear({GameEvent::PlayAudio});
    OpenAsking(GameElement::AlertPanel, "alert");
    OpenAsking(GameElement::RewardPanel, "reward");
    OpenAsking(GameElement::ConfirmPanel, "question");
    // The event is sent while the question lies on top, so it has to reach the two panels beneath.
    // They answer in the order they were opened, with one click sound each, and the question stays
    // open unanswered.
    Main().GetDispatcher().Dispatch(AlertPanelEvent::Close);
    RunFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"alert confirmed", "reward confirmed"}));
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(OpenPanels(), 1);
}

TEST_F(PanelsTest, PanelsShowWhatTheirLayoutHasRoomFor) {
    // OpenAsking leaves the icon alone, so it has to be set before the panel opens.
    Model().SetIcon("likeIcon");
    OpenAsking(GameElement::AlertPanel, "alert");
    EXPECT_EQ(TextOf("Title"), "alert title");
    EXPECT_EQ(TextOf("Description"), "alert description");
    const Ref<Image> icon = Scenes::Find("Icon")->Get<Image>();
    ASSERT_TRUE(icon->sprite);
    // The picture is shown at its own size: the rectangle takes the sprite's width and height.
    EXPECT_EQ(icon->Owner().Get<RectLayout>()->Size(), Vec2(icon->sprite->Width(), icon->sprite->Height()));
    ClosePanels();

    OpenAsking(GameElement::RewardPanel, "reward");
    EXPECT_EQ(TextOf("Label"), "reward description");  // the amount
    // The reward panel's title keeps another text, since the title from the model is not shown
    // there.
    EXPECT_NE(TextOf("Title"), "reward title");
    ClosePanels();

    // Without a picture of that name, and without a name, the panel keeps the picture it was made with.
    for (const char* name : {"noSuchIcon", ""}) {
        Model().SetIcon(name);
        OpenAsking(GameElement::ConfirmPanel, "question");
        const Ref<Image> kept = Scenes::Find("Icon")->Get<Image>();
        ASSERT_TRUE(kept->sprite) << name;
        EXPECT_EQ(kept->sprite, Assets::TryLoad<Texture>("GUI/Sprites/infoIcon")) << name;
        // The panel opened with the empty name, the last round, is left open so that its label can
        // be read after the loop.
        if (*name) ClosePanels();
    }
    EXPECT_EQ(TextOf("Label"), "question no");
}

TEST_F(PanelsTest, AnAdvertShowsItsPictureAndAnyOtherAnswerCountsAsClosing) {
    Model().SetSprite(Texture::White());
    OpenAsking(GameElement::AdPanel, "ad");
    const Ref<AdPanelView> view = Scenes::FindComponent<AdPanelView>();
    EXPECT_EQ(view->Image->sprite, Texture::White());
    // A result the view has no meaning for still has to end the panel, and it does so through the
    // cancel action.
    view->dispatcher.Dispatch(AdPanelView::ResultEvent, std::int16_t{7});
    view->dispatcher.Dispatch(AdPanelView::ResultEvent, std::int16_t{0});  // too late: the first answer counts
    EXPECT_EQ(answers, (std::vector<std::string>{"ad cancelled"}));
}

TEST_F(PanelsTest, TheRatingIsAskedOnceAndOnlyRateOrDeclineIsKept) {
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    std::vector<ScreenEvent>& closed = Hear({ScreenEvent::RateUsClosed});
    SettingsVo& settings = *Get<IPlayerModel>().Settings();
    struct Case {
        const char* answer;
        bool kept;
        bool opensStore;
    };
    for (const Case& test : {Case{"OnLaterClick", false, false}, Case{"Escape", false, false},
                             Case{"OnDontAskClick", true, false}, Case{"OnRateUsClick", true, true}}) {
        // Declining and rating both switch this off, so it is restored for the next case.
        settings.ShowRateUs = true;
        saves.clear();
        // The list of opened addresses grows over the cases, so each one is measured against the
        // count before it.
        const std::size_t urls = Application::OpenedUrls().size();
        // Opening the panel sets this mark; clearing it first gives the check below its meaning.
        Model().SetRateUsAdviced(false);
        Open(GameElement::RateUsPanel);
        EXPECT_TRUE(Model().RateUsAdviced());
        if (std::string_view(test.answer) == "Escape") {
            Press("Escape");
        } else {
            Tap(test.answer);
        }
        EXPECT_EQ(OpenPanels(), 0) << test.answer;
        EXPECT_EQ(settings.ShowRateUs, !test.kept) << test.answer;
        EXPECT_EQ(saves.size(), test.kept ? 1u : 0u) << test.answer;
        EXPECT_EQ(Application::OpenedUrls().size(), urls + (test.opensStore ? 1 : 0)) << test.answer;
        ClosePanels();
    }
    // Unlike the saves, this list is not cleared between cases: four answers, four closings,
    // including the two that keep nothing.
    EXPECT_EQ(closed.size(), 4u);
    // Rating is the last case and the one that opens the store, so the newest address is the store
    // page followed by the package id.
    EXPECT_EQ(Application::OpenedUrls().back(), Application::Deployment("storeAppPageUrl") + Application::PackageId());
}

}  // namespace
}  // namespace dustline
