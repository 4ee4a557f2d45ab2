#pragma once

#include <cstdint>

#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

/// Asks for a rating in the store: now, later (Escape too), or never again.
class RateUsPanelView final : public View {
public:
    static constexpr const char* ResultEvent = "RESULT_EVENT";
    static constexpr std::int16_t Rate = 0;
    static constexpr std::int16_t Later = 1;
    static constexpr std::int16_t Dontask = 2;

    void Describe(Members& members) override;

    void OnRateUsClick() { dispatcher.Dispatch(ResultEvent, Rate); }
    void OnLaterClick() { dispatcher.Dispatch(ResultEvent, Later); }
    void OnDontAskClick() { dispatcher.Dispatch(ResultEvent, Dontask); }

private:
    void OnUpdate() override;
};

/// Offered at most once a run of the app; rating or declining is kept for good, and the screen beneath hears that
/// the panel closed whatever the answer.
class RateUsPanelMediator : public Mediator<RateUsPanelView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IApplicationLogger> appLogger{this};
    bool answered_ = false;

    void OnRegister() override;
    void OnResult(std::int16_t answer);
};

}  // namespace dustline
