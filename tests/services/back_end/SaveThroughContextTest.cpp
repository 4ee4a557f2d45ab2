/*
 * Saves a player record through services bound in a context and finds it again after a relaunch.
 * The scene text names the bootstrap, whose context binds the record and the local save, and the
 * injector then hands out both. Each run sets the template, signs in and loads, in that order,
 * before it reads or saves.
 */
#include <gtest/gtest.h>

#include "frame/player/PlayerModel.h"
#include "mvc/Context.h"
#include "services/back_end/LocalSaveService.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Binds the record and the local save as the main context does.
class SaveProbeContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<IBackEndService, LocalSaveService>();
    }
};
class SaveProbeBootstrap : public Bootstrap<SaveProbeContext> {};
const Registered<SaveProbeBootstrap> kSaveProbeBootstrap;

class SaveThroughContextTest : public EngineTest {
protected:
    static Injector& Started() {
        SceneObject& root = Build(R"({"name": "Main", "components": {"SaveProbeBootstrap": {}}})");
        return root.Get<ContextRoot>()->GetContext()->GetInjector();
    }
};

TEST_F(SaveThroughContextTest, TheSharedRecordIsSavedAndFoundByTheNextRun) {
    // A pointer, because the second run has a new context and the variable must then name that
    // context's injector.
    Injector* injector = &Started();
    IPlayerModel& player = injector->Get<IPlayerModel>();
    IBackEndService& backEnd = injector->Get<IBackEndService>();
    std::vector<int> coins;
    injector->Get<Dispatcher>().AddListener(GameEvent::CoinChanged,
                                            Listener(this, [&](const Event& e) { coins.push_back(e.Data<int>()); }));
    player.SetCoin(300);
    EXPECT_EQ(coins, std::vector<int>{300}) << "the record sends on the context's dispatcher";
    backEnd.SetTemplate(player);
    backEnd.Login();
    backEnd.LoadData();
    EXPECT_EQ(backEnd.GetData<PlayerModel>()->Coin(), 300);
    // Differs from the 300 in the template, so the 900 read after the relaunch can only come from
    // the save.
    player.SetCoin(900);
    backEnd.SaveGame(player);
    RunFrames(1);

    Relaunch();
    injector = &Started();
    IBackEndService& next = injector->Get<IBackEndService>();
    next.SetTemplate(injector->Get<IPlayerModel>());
    next.Login();
    next.LoadData();
    EXPECT_EQ(next.GetData<PlayerModel>()->Coin(), 900);
}

}  // namespace
}  // namespace dustline
