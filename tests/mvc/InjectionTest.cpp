/*
 * Binds small classes in an Injector and checks when singletons are made, shared and destroyed.
 * Injectable classes declare Inject fields, InjectInto fills them, and OnInjected runs afterwards.
 * Failures come as exceptions, which ErrorOf turns into text to search.
 */
#include "mvc/Injection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

class IGarageLedger {
public:
    virtual ~IGarageLedger() = default;
    virtual int Coins() const = 0;
};

class IWeatherReport {
public:
    virtual ~IWeatherReport() = default;
};

// Shared by the whole file, so a test that reads it has to clear it first.
std::vector<std::string> ledgerEvents;

class GarageLedger : public IGarageLedger, public Injectable {
public:
    GarageLedger() { ledgerEvents.push_back("made"); }
    ~GarageLedger() override { ledgerEvents.push_back("gone"); }
    int Coins() const override { return 40; }
};

class LedgerReader : public Injectable {
public:
    Inject<IGarageLedger> ledger{this};
    // GarageLedger returns 40, so -1 shows that OnInjected hasn't run.
    int coinsOnInjection = -1;

protected:
    // Uses the field straight away, so injection has to fill the fields before calling this.
    void OnInjected() override { coinsOnInjection = ledger->Coins(); }
};

class ForecastReader : public Injectable {
public:
    Inject<IGarageLedger> ledger{this};
    Inject<IWeatherReport> weather{this};
};

// Two singletons that need each other.
class Chicken;
class Egg : public Injectable {
public:
    Inject<Chicken> chicken{this};
};
class Chicken : public Injectable {
public:
    Inject<Egg> egg{this};
};

// Gives the message of what the call throws, or an empty string if it returns normally.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(InjectionTest, SingletonsAreMadeOnFirstUseOnceAndGoWithTheirInjector) {
    ledgerEvents.clear();
    // Declared outside the block so that both readers outlive the injector.
    LedgerReader first;
    LedgerReader second;
    {
        Injector injector;
        injector.BindSingleton<IGarageLedger, GarageLedger>();
        EXPECT_TRUE(ledgerEvents.empty());
        injector.InjectInto(first);
        injector.InjectInto(second);
        EXPECT_EQ(first.coinsOnInjection, 40);
        EXPECT_EQ(&*first.ledger, &*second.ledger);
        EXPECT_EQ(&injector.Get<IGarageLedger>(), &*first.ledger);
        EXPECT_EQ(ledgerEvents, (std::vector<std::string>{"made"}));
    }
    EXPECT_EQ(ledgerEvents, (std::vector<std::string>{"made", "gone"}));
    // The field turns empty with its injector instead of dangling, and using it then throws an
    // error naming the interface.
    EXPECT_FALSE(first.ledger);
    EXPECT_TRUE(Contains(ErrorOf([&] { first.ledger->Coins(); }), "IGarageLedger"));
    EXPECT_TRUE(Contains(ErrorOf([&] { LedgerReader().ledger->Coins(); }), "before"));

    Injector injector;
    injector.BindSingleton<Egg>();
    injector.BindSingleton<Chicken>();
    // Making the Egg needs a Chicken, which needs the Egg again. The unfinished Egg must already
    // be findable, or this would recurse without end.
    Egg& egg = injector.Get<Egg>();
    EXPECT_EQ(&*egg.chicken->egg, &egg);
}

TEST(InjectionTest, AMissingBindingIsAnErrorThatNamesBothTypes) {
    Injector injector;
    injector.BindSingleton<IGarageLedger, GarageLedger>();
    ForecastReader reader;
    const std::string error = ErrorOf([&] { injector.InjectInto(reader); });
    EXPECT_TRUE(Contains(error, "ForecastReader")) << error;
    EXPECT_TRUE(Contains(error, "IWeatherReport")) << error;
    // Unlike injection, TryGet answers a missing binding with null.
    EXPECT_EQ(injector.TryGet<IWeatherReport>(), nullptr);
}

}  // namespace
}  // namespace dustline
