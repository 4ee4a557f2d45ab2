/*
 * Runs a RewardModel in a small context of its own and checks the daily reward against a clock
 * that the test controls. RecordSession asks the local host for the time, and the model then works
 * out the streak and the waiting time from the shared RewardUserData record, which tests also
 * change directly to move the last claim. The heard events go into sent by name. After Relaunch a
 * test has to call Start and SetUserData again.
 */
#include "frame/reward/RewardModel.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/net/LocalHost.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/RewardUserData.h"
#include "mvc/Context.h"
#include "platform/host/BuiltInHost.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class RewardTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override { BindShared<IRewardModel, RewardModel>(); }
};
class RewardTestBootstrap final : public Bootstrap<RewardTestContext> {};
// Registered under its name, so that the scene text in Start can create it as a component.
const Registered<RewardTestBootstrap> kRewardTestBootstrap;

constexpr int kNow = 1'700'000'000;
constexpr int kDay = 86400;

class RewardModelTest : public EngineTest {
protected:
    RewardModelTest() {
        Start();
        Dispatcher& dispatcher = Context::First()->GetDispatcher();
        for (const char* name : {"TimeReady", "SaveGame", "RewardModelReady"}) {
            const std::string text = name;
            const auto note = Listener(&sent, [this, text](const Event&) { sent.push_back(text); });
            if (text == "TimeReady") dispatcher.AddListener(DailyRewardScreenEvent::TimeReady, note);
            if (text == "SaveGame") dispatcher.AddListener(GameEvent::SaveGame, note);
            if (text == "RewardModelReady") dispatcher.AddListener(kRewardModelReady, note);
        }
        Model().SetUserData(record);
        Model().LoadData();
    }

    void Start(bool fixedClock = true) {
        BuiltInHost::Serve();
        if (fixedClock) {
            // Reads answer on each request and not now, so a test can change it until Arrive is
            // called.
            LocalHost::Handle("time", [this](const HttpRequest&) {
                ++requests;
                return HttpResponse{.body = answer};
            });
        }
        Build(R"({"name": "Main", "components": {"RewardTestBootstrap": {}}})");
        RunFrames(1);
    }
    IRewardModel& Model() { return Context::First()->GetInjector().Get<IRewardModel>(); }
    void Arrive() {
        Model().RecordSession();
        // The reply comes over the next frames, so the time is not known before they have run.
        RunFrames(3);
    }

    std::string answer = std::to_string(kNow);
    int requests = 0;
    std::vector<std::string> sent;
    std::shared_ptr<RewardUserData> record = std::make_shared<RewardUserData>();
};

TEST_F(RewardModelTest, ANewStreakIsOpenAtOnceAndAClaimWaitsADay) {
    EXPECT_TRUE(Model().IsReady());
    EXPECT_EQ(Model().RemainingTime(), 0);
    Arrive();
    ASSERT_EQ(Model().CurrentTime(), kNow);
    EXPECT_EQ(sent, std::vector<std::string>{"RewardModelReady"});

    Model().GetReward(0);
    EXPECT_EQ(record->SuccessiveSessionCount, 1);
    EXPECT_EQ(record->LastSessionTime, kNow);
    EXPECT_EQ(sent, (std::vector<std::string>{"RewardModelReady", "TimeReady", "SaveGame"}));
    EXPECT_FALSE(Model().IsReady());
    EXPECT_EQ(Model().RemainingTime(), kDay);
    // With one second of the day still to go the reward is closed; at exactly 86400 seconds it
    // opens.
    record->LastSessionTime = kNow - kDay + 1;
    EXPECT_FALSE(Model().IsReady());
    EXPECT_EQ(Model().RemainingTime(), 1);
    record->LastSessionTime = kNow - kDay;
    EXPECT_TRUE(Model().IsReady());

    record->SuccessiveSessionCount = 4;
    // Index 4 is the last of the five rewards, so the count goes back to 0, and a new streak is
    // open at once.
    Model().GetReward(4);
    EXPECT_EQ(record->SuccessiveSessionCount, 0);
    EXPECT_TRUE(Model().IsReady());
}

TEST_F(RewardModelTest, TheClockRunsOnInRealSecondsAndIsAskedForOnce) {
    Arrive();
    Time::SetScale(0);  // a paused game does not stop it
    RunSeconds(3);
    EXPECT_EQ(Model().CurrentTime(), kNow + 3);
    Model().RecordSession();
    RunFrames(3);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(Model().RewardData().list.size(), 5u);
    EXPECT_EQ(Model().RewardData().list.back().amount, 1500);
}

TEST_F(RewardModelTest, AStreakIsBrokenByTwoDaysWithoutAClaim) {
    // The limit is inclusive: 172799 seconds keep the streak of 3, 172800 reset both the count and
    // the last claim to 0.
    for (int age : {2 * kDay - 1, 2 * kDay}) {
        Relaunch();
        requests = 0;
        record = std::make_shared<RewardUserData>(RewardUserData{kNow - age, 3});
        Start();
        Model().SetUserData(record);
        Arrive();
        const bool broken = age >= 2 * kDay;
        EXPECT_EQ(record->SuccessiveSessionCount, broken ? 0 : 3) << age;
        EXPECT_EQ(record->LastSessionTime, broken ? 0 : kNow - age) << age;
    }
}

TEST_F(RewardModelTest, WithoutANumberTheClockStaysAtZero) {
    // Text that is not a number leaves the clock at 0, and then RewardModelReady is not sent
    // either.
    answer = "<html>busy</html>";
    Arrive();
    EXPECT_EQ(Model().CurrentTime(), 0);
    EXPECT_TRUE(sent.empty());
    record->SuccessiveSessionCount = 1;
    EXPECT_EQ(Model().RemainingTime(), kDay);  // a claim made now keeps time 0
}

TEST_F(RewardModelTest, TheBuiltInHostAnswersTheEnginesWallClock) {
    Relaunch();
    // Leaves out the fixed handler, so the time comes from the built-in host itself.
    Start(false);
    Model().SetUserData(record);
    Arrive();
    EXPECT_EQ(Model().CurrentTime(), static_cast<int>(options.startTime));
}

}  // namespace
}  // namespace dustline
