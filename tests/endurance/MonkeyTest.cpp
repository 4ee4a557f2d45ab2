#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/launcher/ScreenState.h"
#include "endurance/Endurance.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

constexpr float kFrameSeconds = 1.0f / 30;
/// A screen that shows no button for this long has no way on: a load or a notice ends well before it.
constexpr float kDeadEndSeconds = 45;

// The keys a player reaches for: driving, the camera, the pause and back keys, and a few that mean nothing here.
constexpr const char* kKeys[] = {"W",     "A",      "S",      "D",   "Up", "Down", "Left",      "Right",
                                 "Space", "Escape", "Return", "Tab", "C",  "P",    "Backspace", "Left_Shift"};

struct Way {
    std::string name;  // the handler it is wired to
    Vec2 point;        // pixels from the lower left
};

/// A player without a plan: taps whatever button shows (sometimes twice at once), taps and drags anywhere, holds keys,
/// types, tilts the phone, loses focus and the network now and then, and is ended by the system and started again. It
/// fails on a logged error, and on a screen that offers no way on.
class Monkey {
public:
    /// `relaunch` ends the engine as the system ends a game in the background, and starts it again.
    Monkey(std::unique_ptr<Engine>& engine, std::function<void()> relaunch, std::uint64_t seed)
        : engine_(engine), relaunch_(std::move(relaunch)), random_(seed) {}

    /// Plays for that long on the fixed step's clock.
    void Play(float seconds) {
        const long frames = long(seconds / kFrameSeconds);
        long stuck = 0;  // frames without a button to tap
        while (frames_ < frames && !failed_) {
            const long before = frames_;
            Act();
            const long until = frames_ + long(random_.Range(0.1f, 1.5f) / kFrameSeconds);
            while (frames_ < until) {
                Frame();
                if (Log::ErrorCount() > errorsSeen_) return Fail("an error was logged: " + LastError());
            }
            const Json shown = Report()["screen"];
            if (shown.IsText()) screens_.insert(shown.AsText());
            stuck = Ways().empty() ? stuck + (frames_ - before) : 0;
            if (float(stuck) * kFrameSeconds > kDeadEndSeconds) return Fail("this screen offers no way on");
        }
        Settle();
    }

    long Frames() const { return frames_; }
    int Taps() const { return taps_; }
    int Relaunches() const { return relaunches_; }
    const std::set<std::string>& Screens() const { return screens_; }

private:
    void Frame() {
        engine_->RunFrame(frames_ % 30 == 0);  // draws now and then, so that drawing is played too
        ++frames_;
        if (focusBackAt_ && frames_ >= focusBackAt_) {
            VirtualDevice::SetFocus(true);
            focusBackAt_ = 0;
            Note("focus on");
        }
        if (networkBackAt_ && frames_ >= networkBackAt_) {
            Application::SetNetworkReachable(true);
            networkBackAt_ = 0;
            Note("network on");
        }
    }

    static std::vector<Way> Ways() {
        Ui::Layout();
        std::vector<Way> ways;
        for (const Ref<Button>& button : Scenes::FindComponents<Button>()) {
            if (std::optional<Vec2> point = Ui::TapPoint(button->Owner()))
                ways.push_back({button->onClick.handler, *point});
        }
        for (const Ref<Toggle>& toggle : Scenes::FindComponents<Toggle>()) {
            if (std::optional<Vec2> point = Ui::TapPoint(toggle->Owner()))
                ways.push_back({toggle->onValueChanged.handler, *point});
        }
        return ways;
    }

    Vec2 Anywhere() { return Vec2(random_.Value(), random_.Value()) * Application::ScreenSize(); }

    void Act() {
        const float pick = random_.Value();
        if (pick < 0.45f) {
            const std::vector<Way> ways = Ways();
            if (ways.empty()) return Act();
            const Way& way = ways[std::size_t(random_.Range(0, int(ways.size())))];
            // Now and then twice at once, as an impatient finger does.
            const bool twice = random_.Chance(0.15f);
            Note((twice ? "double tap " : "tap ") + way.name);
            Tap(way.point);
            if (twice) {
                Frame();
                Tap(way.point);
            }
        } else if (pick < 0.60f) {
            const Vec2 point = Anywhere();
            Note(fmt::format("tap at {:.0f}, {:.0f}", point.x, point.y));
            Tap(point);
        } else if (pick < 0.70f) {
            Vec2 point = Anywhere();
            const int finger = random_.Range(0, 3);
            Note(fmt::format("drag pointer {} from {:.0f}, {:.0f}", finger, point.x, point.y));
            VirtualDevice::PointerDown(finger, point);
            for (int step = random_.Range(2, 12); step > 0; --step) {
                Frame();
                point += Vec2(random_.Range(-80.0f, 80.0f), random_.Range(-80.0f, 80.0f));
                VirtualDevice::PointerMove(finger, point);
            }
            Frame();
            VirtualDevice::PointerUp(finger, point);
        } else if (pick < 0.85f) {
            const char* key = kKeys[random_.Range(0, int(std::size(kKeys)))];
            const bool hold = random_.Value() < 0.5f;
            Note(fmt::format("key {}{}", key, hold ? " held" : ""));
            VirtualDevice::SetKey(key, true);
            for (int frame = hold ? random_.Range(15, 120) : 1; frame > 0; --frame) Frame();
            VirtualDevice::SetKey(key, false);
        } else if (pick < 0.88f) {
            const float tilt = random_.Range(-1.0f, 1.0f);
            Note(fmt::format("tilt {:.2f}", tilt));
            VirtualDevice::Tilt(tilt);
        } else if (pick < 0.90f) {
            Note("type");
            VirtualDevice::Type(random_.Value() < 0.5f ? "Level 7" : "ğüş 12 \u0645\u0631\u062d\u0628\u0627");
        } else if (pick < 0.95f) {
            if (focusBackAt_) return;
            Note("focus off");
            VirtualDevice::SetFocus(false);
            focusBackAt_ = frames_ + random_.Range(5, 90);
        } else if (pick < 0.99f) {
            if (networkBackAt_) return;
            Note("network off");
            Application::SetNetworkReachable(false);
            networkBackAt_ = frames_ + random_.Range(30, 600);
        } else {
            Note("the system ends the game, and it is started again");
            Settle();
            relaunch_();
            focusBackAt_ = networkBackAt_ = 0;
            errorsSeen_ = Log::ErrorCount();
            ++relaunches_;
        }
    }

    void Tap(Vec2 point) {
        VirtualDevice::PointerDown(0, point);
        Frame();
        VirtualDevice::PointerUp(0, point);
        ++taps_;
    }

    /// Gives back focus and the network, and lets go of whatever is held.
    void Settle() {
        VirtualDevice::SetFocus(true);
        Application::SetNetworkReachable(true);
        VirtualDevice::Tilt(0);
        Frame();
    }

    void Note(std::string action) {
        recent_.push_back(fmt::format("{:.1f} s: {}", float(frames_) * kFrameSeconds, action));
        if (recent_.size() > 30) recent_.pop_front();
    }

    static std::string LastError() {
        std::string last;
        for (const Log::Line& line : Log::Recent()) {
            if (line.level == Log::Level::Error) last = line.text;
        }
        return last;
    }

    void Fail(const std::string& why) {
        std::string story;
        for (const std::string& action : recent_) story += "\n  " + action;
        ADD_FAILURE() << why << "\nafter" << story << "\non screen: " << DescribeScreen();
        failed_ = true;
    }

    std::unique_ptr<Engine>& engine_;
    std::function<void()> relaunch_;
    Random random_;
    long frames_ = 0;
    int taps_ = 0;
    int relaunches_ = 0;
    int errorsSeen_ = Log::ErrorCount();
    bool failed_ = false;
    long focusBackAt_ = 0, networkBackAt_ = 0;
    std::deque<std::string> recent_;
    std::set<std::string> screens_;
};

std::uint64_t Seed() {
    const char* seed = std::getenv("MONKEY_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

class EnduranceMonkey : public EngineTest {
protected:
    EnduranceMonkey() {
        // The editor saves levels beside the working folder: keep that inside the test's own folder.
        if (getcwd(working_, sizeof working_) && chdir(folder.Path().c_str()) != 0) working_[0] = 0;
    }
    ~EnduranceMonkey() override {
        if (working_[0] && chdir(working_) != 0) ADD_FAILURE() << "cannot go back to " << working_;
    }

    void Play(const char* scene, float seconds) {
        SCOPED_TRACE(fmt::format("{} with seed {}", scene, Seed()));
        Scenes::Load(scene);
        const auto relaunch = [&] {
            // Ended without warning: what the last frames changed has reached the disk, nothing more.
            Preferences::StopWriting();
            TakeError("");
            Relaunch();
            Scenes::Load(scene);
        };
        Monkey monkey(engine, relaunch, Seed());
        monkey.Play(seconds);
        RecordProperty(std::string(scene) + "Taps", monkey.Taps());
        std::string screens;
        for (const std::string& screen : monkey.Screens()) screens += " " + screen;
        std::printf("%s: %d taps and %d relaunches in %.0f s, screens%s\n", scene, monkey.Taps(), monkey.Relaunches(),
                    seconds, screens.c_str());
        EXPECT_GT(monkey.Taps(), int(seconds / 4)) << "the monkey hardly played";
        TakeError("");  // each error has been reported with what led to it
    }

    char working_[4096] = {};
};

TEST_F(EnduranceMonkey, PlaysTheGameAndTheEditorWithNoCrashNoErrorAndNoDeadEnd) {
    const float seconds = ShortOrLong(150.0f, 3600.0f);
    Play("Main", seconds * 2 / 3);
    Relaunch();
    Play("levelEditor", seconds / 3);
}

}  // namespace
}  // namespace dustline
