/*
 * Drives a Dispatcher with listeners that write into a vector, then compares the vector with the
 * calls expected. The running total of listeners is static, shared by all dispatchers, so the
 * tests compare it with a count taken earlier. Payload mismatches and exceptions don't reach the
 * caller of Dispatch and are looked up in the log instead.
 */
#include "mvc/Dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

enum class Signal { Go, Stop };

// The three methods differ in what they take: nothing, the whole event, or an int payload. One
// object can thus be added three times under different methods.
struct Recorder {
    std::vector<std::string> heard;

    void OnGo() { heard.push_back("go"); }
    void OnEvent(const Event& event) { heard.push_back(event.HasData() ? "event with data" : "event"); }
    void OnNumber(int number) { heard.push_back(std::to_string(number)); }
};

// Both parts must occur in the same Error line; two lines holding one part each don't count.
bool LoggedError(std::string_view part, std::string_view other) {
    for (const Log::Line& line : Log::Recent()) {
        if (line.level == Log::Level::Error && Contains(line.text, part) && Contains(line.text, other)) return true;
    }
    return false;
}

TEST(DispatcherTest, CallsEachListenerOnceInTheOrderAdded) {
    Dispatcher dispatcher;
    Recorder recorder;
    const int before = Dispatcher::TotalListeners();
    dispatcher.AddListener(Signal::Go, Listener(&recorder, &Recorder::OnGo));
    dispatcher.AddListener(Signal::Go, Listener(&recorder, &Recorder::OnNumber));
    dispatcher.AddListener(Signal::Go, Listener(&recorder, &Recorder::OnGo));  // already there
    // The string "go" is a key of its own, apart from Signal::Go, so four calls leave three
    // listeners and the 5 below doesn't reach OnEvent.
    dispatcher.AddListener("go", Listener(&recorder, &Recorder::OnEvent));
    EXPECT_EQ(Dispatcher::TotalListeners(), before + 3);

    dispatcher.Dispatch(Signal::Go, 5);
    // Nothing listens to Stop, which adds no entry and is no error.
    dispatcher.Dispatch(Signal::Stop);
    dispatcher.Dispatch(std::string("go"));
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"go", "5", "event"}));

    // A newly built Listener with the same object and method counts as equal to the one added, so
    // callers needn't keep the original.
    dispatcher.RemoveListener(Signal::Go, Listener(&recorder, &Recorder::OnGo));
    dispatcher.Dispatch(Signal::Go, 6);
    EXPECT_EQ(recorder.heard.back(), "6");
    EXPECT_EQ(Dispatcher::TotalListeners(), before + 2);
}

TEST(DispatcherTest, ListenersThatComeAndGoDuringADispatch) {
    auto dispatcher = std::make_unique<Dispatcher>();
    std::vector<std::string> heard;
    const Listener late(&heard, [&](const Event&) { heard.push_back("late"); });
    const Listener removed(&dispatcher, [&](const Event&) { heard.push_back("removed"); });
    dispatcher->AddListener(Signal::Go, Listener(&late, [&](const Event&) {
                                heard.push_back("first");
                                // Removal works at once, even for a listener whose turn in the
                                // running dispatch is still to come.
                                dispatcher->RemoveListener(Signal::Go, removed);
                                dispatcher->AddListener(Signal::Go, late);
                            }));
    dispatcher->AddListener(Signal::Go, removed);

    dispatcher->Dispatch(Signal::Go);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));  // the new one waits for the next dispatch
    dispatcher->Dispatch(Signal::Go);
    // The second round removes an absent listener and adds "late" again; neither has an effect, so
    // "late" is heard once.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));

    // A listener that ends its own dispatcher, and one that fails, leave the rest of the dispatch intact.
    heard.clear();
    Dispatcher other;
    other.AddListener(Signal::Stop, Listener(&heard, [&](const Event&) { throw Error("the brakes failed"); }));
    // Destroys the first dispatcher while `other` is still going through its own list.
    other.AddListener(Signal::Stop, Listener(&dispatcher, [&](const Event&) { dispatcher.reset(); }));
    other.AddListener(Signal::Stop, Listener(&other, [&](const Event&) { heard.push_back("still here"); }));
    other.Dispatch(Signal::Stop);
    EXPECT_EQ(heard, (std::vector<std::string>{"still here"}));
    EXPECT_TRUE(LoggedError("the brakes failed", ""));
}

TEST(DispatcherTest, AWrongPayloadIsAnErrorThatNamesBothTypes) {
    Dispatcher dispatcher;
    Recorder recorder;
    dispatcher.AddListener(Signal::Go, Listener(&recorder, &Recorder::OnNumber));
    dispatcher.Dispatch(Signal::Go, std::string("five"));
    dispatcher.Dispatch(Signal::Go);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_TRUE(LoggedError("int", "string"));
    EXPECT_TRUE(LoggedError("int", "no payload"));
}

TEST(DispatcherTest, SubscriptionsTakeBackExactlyTheirOwnListeners) {
    auto dispatcher = std::make_unique<Dispatcher>();
    Recorder kept;
    Recorder dropped;
    dispatcher->AddListener(Signal::Go, Listener(&kept, &Recorder::OnGo));
    // Taken after `kept` was added, so this count includes it.
    const int before = Dispatcher::TotalListeners();
    {
        Subscriptions subscriptions;
        subscriptions.Add(*dispatcher, Signal::Go, Listener(&dropped, &Recorder::OnGo));
        subscriptions.Add(*dispatcher, Signal::Stop, Listener(&dropped, &Recorder::OnGo));
        // An equal listener exists already, so the Subscriptions object doesn't own it and its
        // destructor leaves it in place.
        subscriptions.Add(*dispatcher, Signal::Go, Listener(&kept, &Recorder::OnGo));  // not its own: stays
        EXPECT_EQ(Dispatcher::TotalListeners(), before + 2);
    }
    EXPECT_EQ(Dispatcher::TotalListeners(), before);
    dispatcher->Dispatch(Signal::Go);
    EXPECT_EQ(kept.heard.size(), 1u);
    EXPECT_TRUE(dropped.heard.empty());

    // The dispatcher may go first.
    Subscriptions outliving;
    outliving.Add(*dispatcher, Signal::Go, Listener(&dropped, &Recorder::OnGo));
    dispatcher.reset();
    outliving.Clear();
    // Destroying the dispatcher took `kept` and `dropped` off the total; Clear must not subtract
    // `dropped` a second time.
    EXPECT_EQ(Dispatcher::TotalListeners(), before - 1);
}

}  // namespace
}  // namespace dustline
