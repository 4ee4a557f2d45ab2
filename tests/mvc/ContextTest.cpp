/*
 * Tests how contexts tie events to commands, views to mediators and shared values to those who ask
 * for them, and how all of this is undone when a root goes. The probe classes write what happens
 * to them into one journal through Note(), and the tests compare its lines. A test first calls
 * Map() with the name of a root and then BuildRoot() with the same name; the ProbeContext made for
 * that root looks its bindings up by that name. Mappings and journal are static, so the fixture
 * clears both before each test.
 */
#include "mvc/Context.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dustline {

// A context whose bindings each test gives, by the name of its root's object.
class ProbeContext : public Context {
public:
    using Context::BindShared;
    using Context::Context;
    using Context::Mediate;
    using Context::On;
    using Context::Relay;

    // Static because a test does not create the contexts itself: the bootstrap does, while the
    // root is being built. A mapping therefore has to be in place before its root is.
    static std::map<std::string, std::function<void(ProbeContext&)>> mappings;
    static std::vector<std::string> journal;

protected:
    void MapBindings() override {
        // A root without a mapping is allowed and gets a context with no bindings, as B does in
        // the relay test.
        if (const auto mapping = mappings.find(Root().Name()); mapping != mappings.end()) mapping->second(*this);
    }
};
std::map<std::string, std::function<void(ProbeContext&)>> ProbeContext::mappings;
std::vector<std::string> ProbeContext::journal;

class ProbeBootstrap : public Bootstrap<ProbeContext> {};
// Registration lets the JSON of a test name the class as a component.
const Registered<ProbeBootstrap> kProbeBootstrap;

// Ping and Pong are the events that tests relay between contexts, Local is kept unrelayed for
// contrast, and Park starts the sequence that waits for an answer.
enum class ProbeEvent { Ping, Pong, Local, Park };

void Note(std::string line) { ProbeContext::journal.push_back(std::move(line)); }

class IProbePanel {
public:
    virtual ~IProbePanel() = default;
    virtual std::string Label() const = 0;
};

class ProbeView : public View, public IProbePanel {
public:
    // The prefix shows in the journal which way the view was reached: a line with "panel" went
    // through the interface, the others name the object directly.
    std::string Label() const override { return "panel " + Name(); }
};
const Registered<ProbeView> kProbeView;

class ProbeWhileActiveView : public View {};
const Registered<ProbeWhileActiveView> kProbeWhileActiveView;

/// Says where it registered, and listens on both dispatchers.
class ProbeMediator : public Mediator<ProbeView> {
    // Has its value by the time OnRegister runs, which already reads it.
    Inject<ContextRoot> root{this};

    void OnRegister() override {
        Note("registered " + view->Name() + " in " + root->Name());
        // The first form listens on the context's dispatcher, the second on the view's own. That
        // makes two listeners for each mediator, a number that the listener counts further down
        // rely on.
        Listen(ProbeEvent::Ping, &ProbeMediator::OnPing);
        Listen(view->dispatcher, ProbeEvent::Pong, &ProbeMediator::OnPing);
    }
    void OnPing() { Note("ping " + view->Name()); }
};

/// Receives its view through the interface.
class ProbePanelMediator : public Mediator<IProbePanel> {
    void OnRegister() override { Note("registered " + view->Label()); }
};

class ProbeWhileActiveMediator : public Mediator<ProbeWhileActiveView> {
    // Ties registration to the view's active state: hiding the object removes the mediator, and
    // showing it again registers it anew.
    bool RegistersWhileActive() const override { return true; }
    void OnRegister() override {
        Note("registered");
        Listen(ProbeEvent::Ping, &ProbeWhileActiveMediator::OnPing);
    }
    void OnRemove() override { Note("removed"); }
    void OnPing() { Note("ping while active"); }
};

class IProbeCounter {
public:
    virtual ~IProbeCounter() = default;
    // Kept in the interface, so users can change it without knowing the bound class.
    int count = 0;
};
class ProbeCounter : public IProbeCounter {};

/// Reads the shared counter as it goes.
class ProbeTallyView : public View {};
const Registered<ProbeTallyView> kProbeTallyView;

class ProbeTallyMediator : public Mediator<ProbeTallyView> {
    Inject<IProbeCounter> counter{this};
    // Reads the injected value at the last possible moment, during removal, when the context that
    // owns the counter may be going as well.
    void OnRemove() override { Note("removed at " + std::to_string(counter->count)); }
};

class IProbeMissing {
public:
    virtual ~IProbeMissing() = default;
};

class ProbeStartCommand : public Command {
    Inject<IProbeCounter> counter{this};
    // Counts before printing, so the first start that uses a counter says 1. The number thus shows
    // whether two contexts work on the same counter.
    void Execute() override { Note("start " + contextRoot->Name() + " " + std::to_string(++counter->count)); }
};

class ProbePayloadCommand : public Command {
    // Expects an int with the event, so each dispatch that reaches this command has to carry one.
    void Execute() override { Note("payload " + std::to_string(event.Data<int>())); }
};

class ProbeFirstCommand : public Command {
    void Execute() override { Note("first"); }
};

class ProbeLastCommand : public Command {
    void Execute() override { Note("last"); }
};

/// Holds its sequence for two frames.
class ProbeTwoFrameCommand : public Command {
public:
    // Counts the instances alive, so a test can see that a held command is freed once its sequence
    // is done.
    static inline int alive = 0;
    ProbeTwoFrameCommand() { ++alive; }
    ~ProbeTwoFrameCommand() override { --alive; }

private:
    void Execute() override {
        Note("held");
        // Marks the command as held before the routine starts. Without this the sequence would
        // move on as soon as Execute returns.
        Retain();
        Run(ReleaseLater());
    }
    Routine ReleaseLater() {
        co_await NextFrame();
        co_await NextFrame();
        // Noted ahead of Release, because Release lets the next command run, and its line has to
        // come after this one.
        Note("released");
        Release();
    }
};

/// Holds its sequence until the test answers.
class ProbeParkedCommand : public Command {
public:
    // Weak on purpose: a shared pointer here would itself keep the command alive, and the test
    // could no longer see when it is let go.
    static inline std::weak_ptr<ProbeParkedCommand> parked;
    void Answer(bool succeeded) { succeeded ? Release() : Fail(); }

private:
    void Execute() override {
        Note("parked");
        Retain();
        // Works only while a shared pointer owns the command; the cast back is exact, since this
        // object is the parked command itself.
        parked = std::static_pointer_cast<ProbeParkedCommand>(shared_from_this());
    }
};

class ProbeBrokenCommand : public Command {
    void Execute() override { throw Error("the axle broke"); }
};

class ProbeNeedyCommand : public Command {
    // No mapping in these tests binds this type, so the command can never be given what it needs.
    Inject<IProbeMissing> missing{this};
    void Execute() override { Note("needy ran"); }
};

class ContextTest : public EngineTest {
protected:
    ContextTest() {
        ProbeContext::mappings.clear();
        ProbeContext::journal.clear();
    }

    static void Map(const std::string& root, std::function<void(ProbeContext&)> mapping) {
        // Assigning replaces an earlier mapping for the same name, so a loop may call this again
        // on each pass.
        ProbeContext::mappings[root] = std::move(mapping);
    }
    // The children are pasted as text between the array's brackets, so they must be complete JSON
    // objects separated by commas, or nothing at all.
    static SceneObject& BuildRoot(const std::string& name, const std::string& children = "") {
        return Build(R"({"name": ")" + name + R"(", "components": {"ProbeBootstrap": {}}, "children": [)" + children +
                     "]}");
    }
    static Context& ContextOf(const SceneObject& root) { return *root.Get<ContextRoot>()->GetContext(); }
    static std::vector<std::string>& Journal() { return ProbeContext::journal; }
    // Gives the line's index, so two results can be compared to see which line came first, or -1
    // if the line is not there.
    static std::ptrdiff_t Find(const std::string& line) {
        const auto found = std::find(Journal().begin(), Journal().end(), line);
        return found == Journal().end() ? -1 : found - Journal().begin();
    }
};

TEST_F(ContextTest, ARelayedEventReachesEachLiveContextOnce) {
    Map("A", [](ProbeContext& context) {
        context.Relay(ProbeEvent::Ping);
        context.Relay(ProbeEvent::Pong);
        context.On<ProbePayloadCommand>(ProbeEvent::Ping);
    });
    // A relays Ping too. An event sent on by two contexts must still arrive only once in each.
    Map("C", [](ProbeContext& context) { context.Relay(ProbeEvent::Ping); });
    SceneObject& a = BuildRoot("A");
    SceneObject& b = BuildRoot("B");
    SceneObject& c = BuildRoot("C");
    for (SceneObject* root : {&a, &b, &c}) {
        for (const auto& [event, label] : {std::pair(ProbeEvent::Ping, " ping"), std::pair(ProbeEvent::Pong, " pong"),
                                           std::pair(ProbeEvent::Local, " local")}) {
            const std::string line = root->Name() + label;
            // The line is captured by value, as the local string is gone long before the listener
            // is called.
            ContextOf(*root).GetDispatcher().AddListener(event, Listener(root, [line](const Event&) { Note(line); }));
        }
    }
    const auto sent = [&](SceneObject& root, ProbeEvent event) {
        Journal().clear();
        ContextOf(root).GetDispatcher().Dispatch(event, 3);
        // Sorted, because the order in which contexts hear an event is not part of what is
        // checked.
        std::sort(Journal().begin(), Journal().end());
        return Journal();
    };
    using Lines = std::vector<std::string>;

    // B relays nothing itself, yet its event reaches A and C through their relays. The 3 passed to
    // Dispatch travels along and reaches the command bound in A.
    EXPECT_EQ(sent(b, ProbeEvent::Ping), (Lines{"A ping", "B ping", "C ping", "payload 3"}));
    EXPECT_EQ(sent(c, ProbeEvent::Pong), (Lines{"A pong", "B pong", "C pong"}));
    EXPECT_EQ(sent(b, ProbeEvent::Local), (Lines{"B local"}));

    DestroyNow(Ref<SceneObject>(a));  // and with it its relays and its commands
    // Only A relayed Pong, so it now stays within B. Ping still gets to C by C's own relay, and
    // the payload line is missing because A's command went with A.
    EXPECT_EQ(sent(b, ProbeEvent::Pong), (Lines{"B pong"}));
    EXPECT_EQ(sent(b, ProbeEvent::Ping), (Lines{"B ping", "C ping"}));
}

TEST_F(ContextTest, CommandsRunInSequenceOnceAndHoldTheirSequenceOpen) {
    Map("Root", [](ProbeContext& context) {
        context.On<ProbeFirstCommand, ProbeTwoFrameCommand, ProbeLastCommand>(ContextEvent::Start).InSequence().Once();
        context.On<ProbePayloadCommand, ProbePayloadCommand>(ProbeEvent::Ping);
        context.On<ProbeParkedCommand, ProbeLastCommand>(ProbeEvent::Park).InSequence();
        context.On<ProbeBrokenCommand, ProbeLastCommand>(ProbeEvent::Pong).InSequence();
    });
    SceneObject& root = BuildRoot("Root");
    Dispatcher& dispatcher = ContextOf(root).GetDispatcher();
    // The start event has already fired while the root was being built, and the sequence now waits
    // at its second command.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "held"}));
    // The command waits for two frames, so one is not enough and the journal stays at two lines.
    // The two frames that follow carry it past the second wait.
    RunFrames(1);
    EXPECT_EQ(Journal().size(), 2u);
    RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "held", "released", "last"}));
    EXPECT_EQ(ProbeTwoFrameCommand::alive, 0);

    Journal().clear();
    // Bound with Once, the start sequence does not run again. The payload commands are bound
    // without it, so both run at each Ping: two lines with 7, then two with 8.
    dispatcher.Dispatch(ContextEvent::Start);
    dispatcher.Dispatch(ProbeEvent::Ping, 7);
    dispatcher.Dispatch(ProbeEvent::Ping, 8);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"payload 7", "payload 7", "payload 8", "payload 8"}));

    // Released, a held command lets its sequence go on; failed, it drops the rest, as an error does.
    for (const bool succeeded : {true, false}) {
        Journal().clear();
        dispatcher.Dispatch(ProbeEvent::Park);
        // Frames alone must not end the wait: the command is still alive after them because it was
        // retained.
        RunFrames(2);
        ASSERT_FALSE(ProbeParkedCommand::parked.expired());
        // The pointer from lock() keeps the command alive through the call and ends with the
        // statement, so the next line can expect the command to be gone.
        ProbeParkedCommand::parked.lock()->Answer(succeeded);
        EXPECT_TRUE(ProbeParkedCommand::parked.expired());
        EXPECT_EQ(Journal(),
                  succeeded ? (std::vector<std::string>{"parked", "last"}) : (std::vector<std::string>{"parked"}));
    }
    Journal().clear();
    // The error does not leave Dispatch. It is logged, and the command after the broken one is
    // dropped.
    dispatcher.Dispatch(ProbeEvent::Pong);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(TakeError("the axle broke"));
}

TEST_F(ContextTest, AMissingBindingIsAnErrorThatNamesBothTypes) {
    Map("Root",
        [](ProbeContext& context) { context.On<ProbeNeedyCommand, ProbeLastCommand>(ProbeEvent::Ping).InSequence(); });
    SceneObject& root = BuildRoot("Root");
    ContextOf(root).GetDispatcher().Dispatch(ProbeEvent::Ping);
    // Neither command ran: the first could not be supplied, and the one after it in the sequence
    // was dropped.
    EXPECT_TRUE(Journal().empty());
    bool named = false;
    // Both names have to stand in the same line of the log; two lines with one name each would not
    // do.
    for (const Log::Line& line : Log::Recent()) {
        named |= Contains(line.text, "ProbeNeedyCommand") && Contains(line.text, "IProbeMissing");
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(TakeError("IProbeMissing"));
}

TEST_F(ContextTest, ViewsHaveTheirMediatorsBeforeTheStartOfTheirContext) {
    // The view goes to the nearest root above it, else to the first context; through its class or an interface.
    const auto mapping = [](ProbeContext& context) {
        // Main and Outer share this mapping but each binds a counter of its own, which is why both
        // starts say 1.
        context.Mediate<ProbeView, ProbeMediator>();
        context.BindShared<IProbeCounter, ProbeCounter>();
        context.On<ProbeStartCommand>(ContextEvent::Start);
    };
    Map("Main", mapping);
    Map("Outer", mapping);
    Map("Inner", [](ProbeContext& context) {
        context.Mediate<ProbeView, ProbePanelMediator>();
        context.On<ProbeStartCommand>(ContextEvent::Start);  // with the counter that Main shares
    });
    // Inner is nested in Outer, so Deep has two roots above it. The nearer one wins, and its line
    // shows the mediator that Inner maps.
    BuildRoot("Main");
    BuildRoot("Outer", R"({"name": "Panel", "components": {"ProbeView": {}}},
                          {"name": "Inner", "components": {"ProbeBootstrap": {}},
                           "children": [{"name": "Deep", "components": {"ProbeView": {}}}]})");
    // No root stands above this view, so it falls to Main, the context made first.
    Build(R"({"name": "Loose", "components": {"ProbeView": {}}})");
    RunFrames(1);

    EXPECT_NE(Find("start Main 1"), -1);
    EXPECT_LT(Find("registered Panel in Outer"), Find("start Outer 1"));
    // The 2 shows that Inner was given a counter already raised once, since it binds none itself.
    EXPECT_LT(Find("registered panel Deep"), Find("start Inner 2"));
    EXPECT_NE(Find("registered Loose in Main"), -1);
    // Three starts and three registrations. A view mediated twice would add a line, and the
    // message prints the journal if the count is off.
    EXPECT_EQ(Journal().size(), 6u) << fmt::format("{}", fmt::join(Journal(), "; "));
}

TEST_F(ContextTest, AMediatorTakesBackExactlyItsListeners) {
    Map("Root", [](ProbeContext& context) {
        context.Mediate<ProbeView, ProbeMediator>();
        context.Mediate<ProbeWhileActiveView, ProbeWhileActiveMediator>();
    });
    SceneObject& root = BuildRoot("Root", R"({"name": "One", "components": {"ProbeView": {}}},
                                              {"name": "Two", "components": {"ProbeView": {}}},
                                              {"name": "Shown", "components": {"ProbeWhileActiveView": {}}})");
    Dispatcher& dispatcher = ContextOf(root).GetDispatcher();
    const Ref<ProbeView> two = root.FindChild("Two")->Get<ProbeView>();
    // Taken once all three views have their mediators, so that only the drops from here on matter.
    const int before = Dispatcher::TotalListeners();

    Journal().clear();
    DestroyNow(root.FindChild("One"));
    // Destroying One takes back its listener on the context and the one on its view; hiding Shown
    // then takes back one more, which makes three.
    EXPECT_EQ(Dispatcher::TotalListeners(), before - 2);
    root.FindChild("Shown")->SetActive(false);
    EXPECT_EQ(Dispatcher::TotalListeners(), before - 3);

    dispatcher.Dispatch(ProbeEvent::Ping);
    two->dispatcher.Dispatch(ProbeEvent::Pong);
    root.FindChild("Shown")->SetActive(true);
    dispatcher.Dispatch(ProbeEvent::Ping);
    // "removed" comes from hiding Shown. Then Two alone answers, once on the context and once on
    // its own dispatcher. After Shown returns and registers again, the last Ping reaches both.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"removed", "ping Two", "ping Two", "registered", "ping Two",
                                                   "ping while active"}));
}

TEST_F(ContextTest, AMediatorReadsASharedValueAsTheContextThatSharesItGoes) {
    // The sharing context goes first, as the oldest scene does when the game shuts down, or on its own.
    for (const bool wholeWorld : {true, false}) {
        Journal().clear();
        Map("Main", [](ProbeContext& context) { context.BindShared<IProbeCounter, ProbeCounter>(); });
        Map("Level", [](ProbeContext& context) { context.Mediate<ProbeTallyView, ProbeTallyMediator>(); });
        SceneObject& main = BuildRoot("Main");
        // A value other than the starting 0, so the line "removed at 4" proves that the mediator
        // read this very counter and not a fresh one.
        ContextOf(main).GetInjector().Get<IProbeCounter>().count = 4;
        SceneObject& level = BuildRoot("Level", R"({"name": "Tally", "components": {"ProbeTallyView": {}}})");
        RunFrames(1);

        if (wholeWorld) {
            World::Clear();
        } else {
            // Main, which owns the counter, goes while the mediator in Level still refers to it.
            // Destroying Level first would not put this to the test.
            DestroyNow(Ref<SceneObject>(main));
            DestroyNow(Ref<SceneObject>(level));
        }
        // Exactly one line in both cases: the mediator is removed once, whichever way the contexts
        // go.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"removed at 4"}));
        EXPECT_FALSE(TakeError("used after the context"));
    }
}

}  // namespace dustline
