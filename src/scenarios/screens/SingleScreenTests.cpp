// Screens with one scenario each: the loading screen, the inbox, the pause screen and the photo screen.

#include "driving/pause/PauseScreen.h"
#include "frame/level/LevelModel.h"
#include "frame/messages/IMessageModel.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/loading/LoadingScreen.h"
#include "screens/messages/MessagesScreen.h"
#include "screens/photo/PhotoScreen.h"
#include "services/ad_service/AdService.h"
#include "services/connectivity/NetConnectionService.h"
#include "services/social/NativeShareService.h"

namespace dustline {

/// Only the loading screen, which animates itself; again, it is the current screen already and nothing changes.
class InitLoadingScreenTestCommand final : public Command {
    // A plain Command, not a ScreenScenario: there is nothing to prepare, so it asks for the
    // screen change itself instead of returning an element.
    void Execute() override { Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen); }
};

/// Four more messages, every second one read.
class InitMessagesScreenTestCommand final : public ScreenScenario {
    // Needs the IMessageModel binding that MessagesScreenTestContext makes.
    Inject<IMessageModel> messageModel{this};

    GameElement Prepare() override {
        // The texts grow from one word to four, which shows the list with entries of different
        // lengths. Nothing here empties the model first, so each run adds two unread and two read
        // messages to those already there.
        messageModel->AddMessage({"Naber", "message", MessageState::Unread});
        messageModel->AddMessage({"Naber1", "message message", MessageState::Read});
        messageModel->AddMessage({"Naber2", "message message message", MessageState::Unread});
        messageModel->AddMessage({"Naber3", "message message message message", MessageState::Read});
        return GameElement::MessagesScreen;
    }
};

/// The pause screen over the real advert service, interstitials five seconds apart.
class InitPauseScreenTestCommand final : public ScreenScenario {
    // Resolved to the real AdService, because the pause context overrides BindAdService.
    Inject<IAdService> adService{this};

    GameElement Prepare() override {
        // The interval is set before Init, so the service starts with it already in place.
        adService->SetInterstitialDuration(5);
        adService->Init();
        return GameElement::PauseScreen;
    }
};

class InitPhotoScreenTestCommand final : public ScreenScenario {
    // The photo screen needs no data from the scenario, only the share service that its context
    // binds.
    GameElement Prepare() override { return GameElement::PhotoScreen; }
};

class LoadingScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The only view in this scene, so the command's screen change has just this mediator to
        // wait for.
        Mediate<LoadingScreenView, LoadingScreenMediator>();
        StartWith<InitLoadingScreenTestCommand>();
    }
};

class MessagesScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The scenario injects this model and fills it; being a shared binding, it gives the
        // screen's mediator the same messages.
        BindShared<IMessageModel, MessageModel>();
        Mediate<MessagesScreenView, MessagesScreenMediator>();
        StartWith<InitMessagesScreenTestCommand>();
    }
};

class PauseScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    // The advert service has its own hook in the base context, so it is replaced here and not
    // bound a second time in MapScene.
    void BindAdService() override { BindShared<IAdService, AdService>(); }
    void MapScene() override {
        // The scenario uses neither the connection service nor the level model itself; they are
        // bound for the other classes of this scene that ask for them.
        BindShared<INetConnectionService, DummyConnectionService>();
        BindShared<ILevelModel, LevelModel>();
        Mediate<PauseScreenView, PauseScreenMediator>();
        StartWith<InitPauseScreenTestCommand>();
    }
};

class PhotoScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The share service comes from services/social and not from the test doubles that other
        // scenes use.
        BindShared<IShareService, NativeShareService>();
        Mediate<PhotoScreenView, PhotoScreenMediator>();
        StartWith<InitPhotoScreenTestCommand>();
    }
};

// One bootstrap and one registered constant for each context; the screens stay independent, so the
// advert binding of the pause scene does not reach the others.
class LoadingScreenTestBootstrap final : public ScreenTestBootstrap<LoadingScreenTestContext> {};
class MessagesScreenTestBootstrap final : public ScreenTestBootstrap<MessagesScreenTestContext> {};
class PauseScreenTestBootstrap final : public ScreenTestBootstrap<PauseScreenTestContext> {};
class PhotoScreenTestBootstrap final : public ScreenTestBootstrap<PhotoScreenTestContext> {};
const Registered<LoadingScreenTestBootstrap> kLoadingScreenTestBootstrap;
const Registered<MessagesScreenTestBootstrap> kMessagesScreenTestBootstrap;
const Registered<PauseScreenTestBootstrap> kPauseScreenTestBootstrap;
const Registered<PhotoScreenTestBootstrap> kPhotoScreenTestBootstrap;

}  // namespace dustline
