/*
 * Checks sharing by its traces on the clipboard, the share sheet and the log, and the service
 * doubles by the events they send and the lists they hold.
 */
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/input/Clipboard.h"
#include "engine/render/Texture.h"
#include "platform/share/ShareSheet.h"
#include "services/ServicesTest.h"
#include "services/social/NativeShareService.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {
namespace {

class ShareAndDoublesTest : public ServicesTest {};

TEST_F(ShareAndDoublesTest, SharingPutsTextAndLinkOnTheClipboardAndSaysWhereThePictureLies) {
    NativeShareService share;
    // With an empty second argument no picture may be logged. Text and link are joined by a line
    // break, and the last argument does not reach the clipboard.
    share.Share("Level 3 in 41 s", "", "https://dustline.example/store", "ignored");
    EXPECT_EQ(Clipboard::Text(), "Level 3 in 41 s\nhttps://dustline.example/store");
    EXPECT_EQ(ShareSheet::Last()->subject, Application::ProductName());
    EXPECT_FALSE(Logged("shared picture"));

    const std::string path = Application::DataFolder() + "/screenshot.png";
    // Both pictures go to the same path, so the second must replace the first: a stale file would
    // decode to width 4 instead of 6. Two rows of four-byte pixels make width * 8 bytes.
    for (int width : {4, 6}) {
        auto picture = Texture::FromPixels(width, 2, std::vector<std::uint8_t>(std::size_t(width) * 8, 90));
        share.Share("Look", *picture, "", "");
        EXPECT_EQ(Texture::Decode({.id = path, .bytes = Files::Read(path)})->Width(), width);
    }
    EXPECT_EQ(ShareSheet::Last()->imagePath, path);
    EXPECT_TRUE(Logged("shared picture: " + path));
}

TEST_F(ShareAndDoublesTest, DoublesAnswerAtOnceAndLoadFreshLists) {
    Record(SocialEvent::LoggedIn);
    Record(SocialEvent::StatusChanged);
    Record(SocialEvent::Logout);
    auto social = Make<TestSocialService>();
    social->Login();
    EXPECT_TRUE(social->Connected());
    social->Logout();
    // The order counts: login and logout each send their own event first and StatusChanged after
    // it.
    EXPECT_EQ(sent, (std::vector<EventKey>{SocialEvent::LoggedIn, SocialEvent::StatusChanged, SocialEvent::Logout,
                                           SocialEvent::StatusChanged}));

    auto achievements = Make<TestAchievementsService>();
    achievements->Load();
    // Loading again must replace the list: appending would give 18 entries, not 9.
    achievements->Load();
    ASSERT_EQ(achievements->List().size(), 9u);
    EXPECT_EQ(achievements->List()[4].Reward.type, "Diamond");
    auto leaderboard = Make<TestLeaderboardService>();
    leaderboard->Load(LeaderboardType::Country);
    leaderboard->Load(LeaderboardType::World);
    // Likewise, the second board replaces the first.
    EXPECT_EQ(leaderboard->List().size(), 2u);

    TestNetConnectionService net;
    EXPECT_EQ(net.Status(), NetConnectionStatus::WaitForSignal);
    net.Init(false);
    // The double reports a connection even though it was given false.
    EXPECT_TRUE(net.Available());

    FacebookService facebook;
    EXPECT_THROW(facebook.Login(), std::exception);
}

}  // namespace
}  // namespace dustline
