/*
 * Fetches small adverts, a title and a text in JSON, and shows each as a full-screen card in place
 * of a video. The interstitial, rewarded-video and placement clients share one path: `StartLoad`
 * queues a request, the driver component polls the queue on its updates and hands back a card or a
 * reason, and the client keeps the card until it is shown. `ShowCard` then builds the card's
 * objects, and `AdCardView::End` reports once whether it was paid. Loads hold their client's state
 * weakly, so a client may go while one is under way.
 */
#include "platform/ads/VideoAdClient.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "platform/host/BuiltInHost.h"

namespace dustline {
namespace {

constexpr float kLoadTimeout = 10;            // s
constexpr std::size_t kMaxCardBytes = 16384;  // of the ad server's answer
constexpr Color kBackdrop = Color::Hex(0x1d1a17, 0.96f);
constexpr Color kAccent = Color::Hex(0xf29a2e);

using LoadDone = std::function<void(std::optional<AdCard>, const std::string& reason)>;

struct PendingLoad {
    std::shared_ptr<WebRequest> request;
    LoadDone done;
};

PerRun<std::vector<PendingLoad>> pendingLoads;

/// Carries the loads on between frames and hands their outcome to the clients. It lives on an object of its own
/// that survives every scene load.
class AdClientDriver final : public Component {
    void OnUpdate() override {
        // Finished loads leave the queue before any outcome is told, because a client's callback
        // may start another load and so append to it.
        std::vector<PendingLoad> finished;
        std::erase_if(*pendingLoads, [&](PendingLoad& load) {
            if (!load.request->Done()) return false;
            finished.push_back(std::move(load));
            return true;
        });
        for (PendingLoad& load : finished) Finish(load);
    }

    static void Finish(const PendingLoad& load) {
        const WebRequest& request = *load.request;
        // A failed request still ends in `done`, without a card, so the client can clear its
        // loading flag and try again.
        if (!request.Succeeded()) return load.done(std::nullopt, request.ErrorText());
        try {
            const Json answer = Json::Parse(request.Body());
            load.done(AdCard{answer["title"].AsText(), answer["text"].TextOr("")}, "");
        } catch (const std::exception& error) {
            load.done(std::nullopt,
                      fmt::format("the advert at {} cannot be read: {}", request.Request().url, error.what()));
        }
    }
};

PerRun<Ref<SceneObject>> driver;

void StartLoad(const std::string& unitId, LoadDone done) {
    BuiltInHost::Serve();
    if (!*driver) {
        SceneObject& object = SceneObject::Create("AdClients");
        Scenes::KeepAcrossLoads(object);
        object.Add<AdClientDriver>();
        *driver = object;
    }
    std::string server = Application::Deployment(kVideoAdServerKey);
    if (server.empty()) server = "local://ads/video/";
    // The parts are joined as they stand, so a configured server must end with its own slash; unit
    // "intro" asks for "intro.json" there.
    pendingLoads->push_back(
        {WebRequest::Get(server + unitId + ".json", {.timeout = kLoadTimeout, .maxBytes = kMaxCardBytes}),
         std::move(done)});
}

/// The stand-in advert: a labelled card over everything, holding the game still until it closes.
class AdCardView final : public Component {
public:
    bool rewarded = false;
    AdCard card;
    /// With true when a rewarded video was watched to the end.
    std::function<void(bool paid)> onEnd;
    Ref<Label> countdown;

    void End(bool paid) {
        // The flag is set before the callback runs: a callback that shows another advert may come
        // back here through `ShowCard`, and that second call must do nothing.
        if (ended_) return;
        ended_ = true;
        auto ending = std::move(onEnd);
        Destroy(Ref<SceneObject>(Owner()));
        if (ending) ending(paid);
    }
    std::string ShownText() const { return card.title + "\n" + card.text; }

private:
    void OnUpdate() override {
        if (!rewarded || ended_) return;
        elapsed_ += Time::RealDelta();
        // Rounds up, so 2.3 s left reads 3. The small allowance absorbs rounding errors: 2.00005 s
        // left reads 2, not 3. The test for the end uses the same allowance, so the count reaches
        // 0 in the frame that pays.
        const int left = std::max(0, int(std::ceil(kRewardedVideoSeconds - elapsed_ - 1e-4f)));
        if (countdown) countdown->SetText(fmt::format("Reward in {} s", left));
        if (elapsed_ >= kRewardedVideoSeconds - 1e-4f) End(true);
    }

    float elapsed_ = 0;
    bool ended_ = false;
};

PerRun<Ref<AdCardView>> shownCard;

RectLayout& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 position = {}, Vec2 size = {}) {
    auto& layout = object.Add<RectLayout>();
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    layout.anchoredPosition = position;
    layout.sizeDelta = size;
    layout.Apply();
    return layout;
}

Label& AddLabel(SceneObject& parent, std::string name, std::string text, float size, Vec2 position, Color color) {
    SceneObject& object = SceneObject::Create(std::move(name), parent.GetTransform());
    // The box is 900 wide and 2.5 font sizes high: size 64 gives a height of 160.
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {900, size * 2.5f});
    auto& label = object.Add<Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

void ShowCard(const AdCard& card, bool rewarded, std::function<void(bool)> onEnd) {
    // The earlier card ends unpaid, and its callback runs before the new card is built, so a
    // rewarded video cut short here counts as skipped.
    if (*shownCard) (*shownCard)->End(false);  // one advert at a time
    SceneObject& root = SceneObject::Create(rewarded ? "RewardedAdCard" : "InterstitialAdCard");
    Scenes::KeepAcrossLoads(root);
    auto& canvas = root.Add<Canvas>();
    canvas.sortOrder = 30000;
    root.Add<CanvasScaler>();
    auto& view = root.Add<AdCardView>();
    view.rewarded = rewarded;
    view.card = card;
    view.onEnd = std::move(onEnd);

    SceneObject& backdrop = SceneObject::Create("Backdrop", root.GetTransform());
    Place(backdrop, {0, 0}, {1, 1});
    backdrop.Add<Image>().color = kBackdrop;
    AddLabel(backdrop, "Tag", "ADVERT", 24, {0, 250}, kAccent);
    AddLabel(backdrop, "Title", card.title, 64, {0, 120}, kWhite);
    AddLabel(backdrop, "Text", card.text, 32, {0, 0}, kWhite.WithAlpha(0.85f));
    // The buttons hold a `Ref` and test it on each click, so a click after the card has gone does
    // nothing.
    Ref<AdCardView> self = view;
    if (rewarded) {
        view.countdown = AddLabel(backdrop, "Countdown", fmt::format("Reward in {} s", int(kRewardedVideoSeconds)), 28,
                                  {0, -140}, kAccent);
        // Skipping ends the card unpaid; only the clock in `OnUpdate` ends it as paid.
        SceneObject& skip = SceneObject::Create("Skip", backdrop.GetTransform());
        Place(skip, {1, 1}, {1, 1}, {-110, -60}, {180, 72});
        auto& face = skip.Add<Image>();
        face.color = kAccent;
        auto& button = skip.Add<Button>();
        button.targetGraphic = face;
        button.Clicked().Connect(view, [self] {
            if (self) self->End(false);
        });
        AddLabel(skip, "Label", "Skip", 28, {0, 0}, kWhite);
    } else {
        AddLabel(backdrop, "Hint", "Tap to close", 28, {0, -140}, kAccent);
        auto& button = backdrop.Add<Button>();
        button.Clicked().Connect(view, [self] {
            if (self) self->End(false);
        });
    }
    *shownCard = view;
    Scenes::SuspendBehind(root);
}

}  // namespace

// --- Interstitials

struct InterstitialAd::State {
    std::string unitId;
    AdCallbacks callbacks;
    std::optional<AdCard> card;
    bool loading = false;
};

InterstitialAd::InterstitialAd(std::string unitId) : state_(std::make_shared<State>()) {
    state_->unitId = std::move(unitId);
}
InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::SetCallbacks(AdCallbacks callbacks) { state_->callbacks = std::move(callbacks); }

void InterstitialAd::Load() {
    // One load at a time, and none while a card waits; such a call is dropped without a callback.
    if (state_->loading || state_->card) return;
    state_->loading = true;
    StartLoad(state_->unitId, [weak = std::weak_ptr(state_)](std::optional<AdCard> card, const std::string& reason) {
        const auto state = weak.lock();
        if (!state) return;
        // Cleared before the callbacks, so that `failedToLoad` may ask for another load at once.
        state->loading = false;
        state->card = std::move(card);
        if (state->card && state->callbacks.loaded) state->callbacks.loaded();
        if (!state->card && state->callbacks.failedToLoad) state->callbacks.failedToLoad(reason);
    });
}

bool InterstitialAd::IsLoaded() const { return state_->card.has_value(); }

void InterstitialAd::Show() {
    if (!state_->card) return;
    // The card is taken out before `opening` is called, so the ad already counts as not loaded
    // there and may fetch its next card.
    const AdCard card = std::move(*state_->card);
    state_->card.reset();
    if (state_->callbacks.opening) state_->callbacks.opening();
    // The paid flag is ignored, as an interstitial always ends unpaid; `closed` is told if the ad
    // still exists.
    ShowCard(card, false, [weak = std::weak_ptr(state_)](bool) {
        if (const auto state = weak.lock(); state && state->callbacks.closed) state->callbacks.closed();
    });
}

// --- The rewarded-video object

struct RewardedVideoAd::State {
    // Each set of callbacks goes with the object it depends on, and is dropped once that object
    // has gone.
    std::vector<std::pair<AdCallbacks, std::weak_ptr<void>>> listeners;
    std::optional<AdCard> card;
    bool loading = false;

    template <class Member, class... Arguments>
    void Tell(Member member, const Arguments&... arguments) {
        std::erase_if(listeners, [](const auto& listener) { return listener.second.expired(); });
        const auto listening = listeners;  // a callback may add another
        for (const auto& [callbacks, alive] : listening) {
            // Tested again for each one, since an earlier callback may have ended a later
            // listener's object.
            if (!alive.expired() && callbacks.*member) (callbacks.*member)(arguments...);
        }
    }
};

namespace {
PerRun<std::shared_ptr<RewardedVideoAd>> rewardedVideo;
}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Instance() {
    if (!*rewardedVideo) *rewardedVideo = std::make_shared<RewardedVideoAd>(std::make_shared<State>());
    return *rewardedVideo;
}

void RewardedVideoAd::AddCallbacks(AdCallbacks callbacks, std::weak_ptr<void> alive) {
    // An empty `alive` counts as gone already, so callbacks added with one are never called.
    state_->listeners.emplace_back(std::move(callbacks), std::move(alive));
}

void RewardedVideoAd::Load(const std::string& unitId) {
    // The object has one card for all its users: while one unit is loading or waiting to be shown,
    // a request for another is ignored.
    if (state_->loading || state_->card) return;
    state_->loading = true;
    StartLoad(unitId, [weak = std::weak_ptr(state_)](std::optional<AdCard> card, const std::string& reason) {
        const auto state = weak.lock();
        if (!state) return;
        // Flag and card are settled before the listeners hear, so `loaded` may show the card at
        // once and `failedToLoad` may load again.
        state->loading = false;
        state->card = std::move(card);
        if (state->card) {
            state->Tell(&AdCallbacks::loaded);
        } else {
            state->Tell(&AdCallbacks::failedToLoad, reason);
        }
    });
}

bool RewardedVideoAd::IsLoaded() const { return state_->card.has_value(); }

void RewardedVideoAd::Show() {
    if (!state_->card) return;
    const AdCard card = std::move(*state_->card);
    state_->card.reset();
    state_->Tell(&AdCallbacks::opening);
    state_->Tell(&AdCallbacks::started);
    ShowCard(card, true, [weak = std::weak_ptr(state_)](bool paid) {
        const auto state = weak.lock();
        if (!state) return;
        // A video watched to the end tells `rewarded` and then `closed`; a skipped one tells
        // `closed` alone.
        if (paid) state->Tell(&AdCallbacks::rewarded);
        state->Tell(&AdCallbacks::closed);
    });
}

// --- The placement client

namespace PlacementAds {
namespace {

struct Placements {
    std::string gameId;
    bool initialized = false;
    std::map<std::string, AdCard, std::less<>> ready;
    std::map<std::string, bool, std::less<>> loading;
};
PerRun<std::shared_ptr<Placements>> placements;

Placements& Get() {
    if (!*placements) *placements = std::make_shared<Placements>();
    return **placements;
}

void LoadPlacement(const std::string& placement) {
    Placements& all = Get();
    // Nothing loads before `Initialize`. A failed load clears its mark, so the next call tries
    // again.
    if (!all.initialized || all.loading[placement] || all.ready.contains(placement)) return;
    all.loading[placement] = true;
    StartLoad(placement,
              [weak = std::weak_ptr(*placements), placement](std::optional<AdCard> card, const std::string& reason) {
                  const auto all = weak.lock();
                  if (!all) return;
                  all->loading[placement] = false;
                  if (card) {
                      all->ready[placement] = std::move(*card);
                  } else {
                      Log::Info("placement {}: no video: {}", placement, reason);
                  }
              });
}

}  // namespace

void Initialize(const std::string& gameId) {
    Get().gameId = gameId;
    Get().initialized = true;
}

bool IsInitialized() { return Get().initialized; }

bool IsReady(const std::string& placement) {
    // It loads by itself: asking is enough to start.
    LoadPlacement(placement);
    // Outcomes arrive in the driver's update, so the call that starts a load answers false, and a
    // later one true once the card is there.
    return Get().ready.contains(placement);
}

void Show(const std::string& placement, std::function<void(ShowResult)> result) {
    Placements& all = Get();
    auto found = all.ready.find(placement);
    if (found == all.ready.end()) {
        // Without a card the answer comes at once, and no load is started.
        if (result) result(ShowResult::Failed);
        return;
    }
    // Moved out before the erase, which destroys the map's entry and leaves the placement free for
    // its next card.
    const AdCard card = std::move(found->second);
    all.ready.erase(found);
    ShowCard(card, true, [placement, result = std::move(result)](bool paid) {
        // The next card is asked for before the caller hears the result, so the placement is
        // already refilling by then.
        LoadPlacement(placement);
        if (result) result(paid ? ShowResult::Finished : ShowResult::Skipped);
    });
}

}  // namespace PlacementAds

namespace AdCards {

bool Showing() { return static_cast<bool>(*shownCard); }

std::string ShownText() { return *shownCard ? (*shownCard)->ShownText() : ""; }

bool TapClose() {
    // Closes as the card's own button would, so even a rewarded video ends unpaid.
    if (!*shownCard) return false;
    (*shownCard)->End(false);
    return true;
}

}  // namespace AdCards
}  // namespace dustline
