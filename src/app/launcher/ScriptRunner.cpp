#include "app/launcher/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>

#include "app/launcher/BenchFigures.h"
#include "app/launcher/GameModels.h"
#include "app/launcher/ScreenState.h"
#include "app/launcher/driver/TestDriver.h"
#include "driving/hud/HudScreen.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/input/VirtualDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Material.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Ui.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/loading/LoadFailureNotice.h"
#include "frame/run/IGameModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "screens/garage/CarPaint.h"

namespace dustline {
namespace {

constexpr float kFrameRate = 30;  // frames a second under a script
constexpr float kUntilDefaultSeconds = 30;
constexpr float kLevelLoadSeconds = 60;
constexpr float kRunStartSeconds = 5;
constexpr float kDriveSeconds = 600;  // of the game's time; far longer than any level takes

// Of the pixels where the car's paint shows, the share that must look as they would in the paint asked for.
constexpr float kPaintShare = 0.9f;

/// The share of the paint's pixels, those that differ between the frame drawn in the paint and in its opposite, that
/// `shown` has as `painted` has them.
float PaintShareIn(const Picture& shown, const Picture& painted, const Picture& opposite, int& pixels) {
    constexpr float kApart = 0.06f;  // in the sum of the channels; a pixel's rounding is 0.004 a channel
    const auto apart = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    int same = 0;
    pixels = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const Color pixel = shown.At(x, y);
            if (apart(painted.At(x, y), opposite.At(x, y)) < kApart) continue;
            ++pixels;
            if (apart(pixel, painted.At(x, y)) < kApart) ++same;
        }
    }
    return pixels > 0 ? static_cast<float>(same) / static_cast<float>(pixels) : 0;
}

/// What ends a script early; its text is the reason.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game asked to end: the step ends there, and so does the script unless it relaunches next.
struct GameQuit {};

constexpr std::array<std::string_view, 8> kComparisons{"=", "!=", "<", "<=", ">", ">=", "has", "!has"};

/// The share of the last drawn frame's pixels that show the car: those where the main camera draws something else
/// without the car, and where the frame shows what the camera draws, seen through whatever shade lies over the
/// whole scene but not covered by a panel or a label.
std::optional<float> CarShare() {
    const IVehicleModel* vehicles = MainModel<IVehicleModel>();
    const Ref<SceneObject> car = vehicles ? vehicles->Vehicle() : nullptr;
    const Ref<SceneObject> eye = Scenes::FindWithTag("MainCamera");
    const Ref<Camera> camera = eye ? eye->Get<Camera>() : nullptr;
    if (!car || !camera) return std::nullopt;
    const Picture frame = Capture::ReadFrame();
    const Picture with = Capture::RenderCamera(*camera, frame.width, frame.height);
    std::vector<Ref<Renderer>> shown;
    for (const Ref<Renderer>& renderer : car->GetAllInChildren<Renderer>(Search::All)) {
        if (renderer->Enabled()) shown.push_back(renderer), renderer->SetEnabled(false);
    }
    const Picture without = Capture::RenderCamera(*camera, frame.width, frame.height);
    for (const Ref<Renderer>& renderer : shown) renderer->SetEnabled(true);

    const std::size_t pixels = std::size_t(frame.width) * std::size_t(frame.height);
    std::vector<bool> isCar(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        int apart = 0;
        for (std::size_t c = 0; c < 3; ++c) apart += std::abs(int(with.rgba[i * 4 + c]) - int(without.rgba[i * 4 + c]));
        isCar[i] = apart > 48;
    }
    // The shade, channel by channel: frame = gain × drawn + lift, fitted where the car is not, then again and again
    // without the pixels that it explains least (the panels and labels).
    std::array<float, 3> gain{1, 1, 1}, lift{0, 0, 0};
    const auto residual = [&](std::size_t i, std::size_t c) {
        return float(frame.rgba[i * 4 + c]) - (gain[c] * float(with.rgba[i * 4 + c]) + lift[c]);
    };
    for (const float within : {1e9f, 60.0f, 30.0f, 15.0f, 10.0f}) {
        for (std::size_t c = 0; c < 3; ++c) {
            double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (std::size_t i = 0; i < pixels; ++i) {
                if (isCar[i] || std::abs(residual(i, c)) > within) continue;
                const double x = with.rgba[i * 4 + c], y = frame.rgba[i * 4 + c];
                n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
            }
            const double spread = n * sxx - sx * sx;
            if (n < 2 || spread <= 0) continue;
            gain[c] = float((n * sxy - sx * sy) / spread);
            lift[c] = float((sy - gain[c] * sx) / n);
        }
    }
    std::size_t seen = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (!isCar[i]) continue;
        float off = 0;
        for (std::size_t c = 0; c < 3; ++c) off += std::abs(residual(i, c));
        if (off < 30) ++seen;
    }
    return pixels ? float(seen) / float(pixels) : 0.0f;
}

/// `expect PATH COMPARISON VALUE` checks the report rather than the labels when the path starts at one of its keys.
bool ChecksReport(const std::vector<std::string>& words) {
    if (words.size() < 3) return false;
    if (std::find(kComparisons.begin(), kComparisons.end(), words[1]) == kComparisons.end()) return false;
    const std::string_view head = std::string_view(words[0]).substr(0, words[0].find('.'));
    for (std::string_view key :
         {"screen", "texts", "objects", "errors", "level", "player", "run", "car", "particles", "opened", "shot"}) {
        if (head == key) return true;
    }
    return false;
}

/// The value at a dotted path (`player.Results.0.StarCount`); numbers index arrays.
const Json& At(const Json& report, const std::string& path) {
    const Json* value = &report;
    for (std::string_view part : Split(path, '.')) {
        if (value->IsObject() && value->Has(part)) {
            value = &(*value)[part];
        } else if (const std::optional<int> index = ParseInt(part);
                   value->IsArray() && index && *index >= 0 && static_cast<std::size_t>(*index) < value->Size()) {
            value = &value->Items()[static_cast<std::size_t>(*index)];
        } else {
            throw StepFailed(fmt::format("the report has no {}: {}", path, report.Dump()));
        }
    }
    return *value;
}

/// An array holds the value, or a text that contains it; a text contains it.
bool Has(const Json& actual, const Json& expected) {
    const auto holds = [&](const Json& item) {
        return item == expected || (item.IsText() && expected.IsText() && Contains(item.AsText(), expected.AsText()));
    };
    if (actual.IsArray()) return std::any_of(actual.Items().begin(), actual.Items().end(), holds);
    return holds(actual);
}

bool Compares(const Json& actual, std::string_view comparison, const Json& expected) {
    if (comparison == "has") return Has(actual, expected);
    if (comparison == "!has") return !Has(actual, expected);
    if (comparison == "=") return actual == expected;
    if (comparison == "!=") return !(actual == expected);
    if (!actual.IsNumber() || !expected.IsNumber()) throw StepFailed(fmt::format("{} compares numbers", comparison));
    const double a = actual.AsDouble();
    const double b = expected.AsDouble();
    if (comparison == "<") return a < b;
    if (comparison == "<=") return a <= b;
    if (comparison == ">") return a > b;
    return a >= b;
}

int FramesIn(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kFrameRate))); }

float Number(const std::string& text) { return *ParseFloat(text); }

std::string LastError() {
    const std::vector<Log::Line> lines = Log::Recent();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->level == Log::Level::Error) return line->text;
    }
    return "";
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, bool strict, Relauncher relaunch)
    : engine_(&engine), out_(out), strict_(strict), relaunch_(std::move(relaunch)) {}

bool ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const ScriptStep& step = steps[index];
        try {
            if (Application::QuitRequested() && step.verb != "relaunch") throw StepFailed("the game has quit");
            RunStep(step);
        } catch (const GameQuit&) {
            continue;
        } catch (const std::exception& error) {
            failure_ = fmt::format("line {}: {}: {}\n{}", step.line, step.verb, error.what(), DescribeScreen());
            return false;
        }
    }
    if (strict_ && Log::ErrorCount() > errorsSeen_) {
        failure_ = fmt::format("after the last step: an error was logged: {}\n{}", LastError(), DescribeScreen());
        return false;
    }
    return true;
}

void ScriptRunner::RunStep(const ScriptStep& step) {
    const std::vector<std::string>& arguments = step.arguments;
    if (step.verb == "wait") {
        Frames(Number(arguments[0]));
    } else if (step.verb == "until") {
        Until(arguments[0], arguments.size() > 1 ? Number(arguments[1]) : kUntilDefaultSeconds);
    } else if (step.verb == "tap") {
        Tap(arguments[0], arguments.size() > 1 ? std::optional(arguments[1]) : std::nullopt);
    } else if (step.verb == "where") {
        Where(arguments[0], arguments.size() > 1 ? std::optional(arguments[1]) : std::nullopt);
    } else if (step.verb == "expect") {
        Expect(step);
    } else if (step.verb == "relaunch") {
        Relaunch(arguments.empty() ? 0 : Number(arguments[0]));
    } else if (step.verb == "key") {
        Key(arguments[0], arguments.size() > 1 ? arguments[1] : "");
    } else if (step.verb == "type") {
        VirtualDevice::Type(step.text);
        Frame();
    } else if (step.verb == "pointer") {
        Pointer(step);
    } else if (step.verb == "tilt") {
        VirtualDevice::Tilt(Number(arguments[0]));
        Frame();
    } else if (step.verb == "focus") {
        VirtualDevice::SetFocus(arguments[0] == "on");
        Frame();
    } else if (step.verb == "network") {
        Application::SetNetworkReachable(arguments[0] == "on");
    } else if (step.verb == "quality") {
        Quality::SetLevel(*ParseInt(arguments[0]));
    } else if (step.verb == "shot") {
        Frame(true);
        Capture::SaveFrame(arguments[0]);
        shotCar_ = CarShare();
    } else if (step.verb == "size") {
        const PixelSize size = *ParseSize(arguments[0]);
        Render::Resize(Vec2(size.width, size.height));
        Frame();
    } else if (step.verb == "paint") {
        Paint(arguments[0]);
    } else if (step.verb == "report") {
        out_ << FullReport().Dump() << std::endl;
    } else if (step.verb == "level") {
        Level(arguments[0] == "last" ? 0 : *ParseInt(arguments[0]));
    } else if (step.verb == "drive" || step.verb == "keydrive") {
        Drive(arguments.empty() ? "finish" : arguments[0],
              arguments.size() > 1 ? std::optional(Number(arguments[1])) : std::nullopt, step.verb == "keydrive");
    } else if (step.verb == "bench") {
        Bench(Number(arguments[0]));
    } else {
        throw StepFailed("this step is not known here");
    }
}

void ScriptRunner::Frame(bool draw) {
    engine_->RunFrame(draw);
    CheckErrors();
    if (Application::QuitRequested()) throw GameQuit{};
}

void ScriptRunner::CheckErrors() {
    if (strict_ && Log::ErrorCount() > errorsSeen_) {
        errorsSeen_ = Log::ErrorCount();
        throw StepFailed(fmt::format("an error was logged: {}", LastError()));
    }
}

void ScriptRunner::Frames(float seconds) {
    for (int frame = FramesIn(seconds); frame > 0; --frame) Frame();
}

void ScriptRunner::Until(const std::string& name, float seconds) {
    for (int frame = FramesIn(seconds); !IsPresent(name); --frame) {
        if (frame == 0) throw StepFailed(fmt::format("nothing active is named {} or has such a component", name));
        Frame();
    }
    Frame();
}

void ScriptRunner::Tap(const std::string& name, const std::optional<std::string>& argument) {
    const Vec2 point = TapPosition(name, argument);
    VirtualDevice::PointerDown(0, point);
    Frame();
    VirtualDevice::PointerUp(0, point);
    Frame();
}

void ScriptRunner::Where(const std::string& name, const std::optional<std::string>& argument) {
    // In the window's pixels from its upper left, as a desktop's input tools count them.
    const Vec2 point = TapPosition(name, argument);
    Json line = Json::Object({{"where", name}});
    if (argument) line.Set("argument", *argument);
    line.Set("x", static_cast<int>(std::lround(point.x)));
    line.Set("y", static_cast<int>(std::lround(Application::ScreenSize().y - point.y)));
    out_ << line.Dump() << std::endl;
}

Json ScriptRunner::FullReport() const {
    Json report = Report();
    if (shotCar_) report.Set("shot", Json::Object({{"car", Json(*shotCar_)}}));
    return report;
}

void ScriptRunner::Expect(const ScriptStep& step) {
    const std::vector<std::string>& words = step.arguments;
    if (ChecksReport(words)) {
        // The value is the rest of the line: JSON, or else a text as it stands.
        const std::string written(Trim(step.text.substr(step.text.find(words[1]) + words[1].size())));
        Json expected;
        try {
            expected = Json::Parse(written);
        } catch (const std::exception&) {
            expected = Json(written);
        }
        const Json report = FullReport();
        const Json& actual = At(report, words[0]);
        if (!Compares(actual, words[1], expected))
            throw StepFailed(fmt::format("{} is {}, not {} {}", words[0], actual.Dump(), words[1], expected.Dump()));
        return;
    }
    for (const std::string& shown : VisibleTexts()) {
        if (Contains(shown, step.text)) return;
    }
    throw StepFailed(fmt::format("no visible label contains \"{}\"", step.text));
}

void ScriptRunner::Paint(const std::string& colour) {
    const IVehicleModel* vehicles = MainModel<IVehicleModel>();
    const Ref<SceneObject> car = vehicles ? vehicles->Vehicle() : Ref<SceneObject>();
    const Ref<MeshRenderer> body = car ? CarPaint::BodyRenderer(*car) : Ref<MeshRenderer>();
    if (!body) throw StepFailed("there is no car with a body");
    Frame(true);
    const Picture shown = Capture::ReadFrame();
    // The same frame again, with the body in that paint and in its opposite.
    const auto redraw = [] {
        Ui::Draw();
        Render::DrawFrame();
        return Capture::ReadFrame();
    };
    Material& paint = body->OwnMaterial();
    const Color was = paint.GetColor(CarPaint::kColorProperty);
    const Color asked = Color::Parse("#" + colour);
    CarPaint::Apply(*car, asked);
    const Picture painted = redraw();
    CarPaint::Apply(*car, Color{1 - asked.r, 1 - asked.g, 1 - asked.b, 1});
    const Picture opposite = redraw();
    paint.SetColor(CarPaint::kColorProperty, was);
    int pixels = 0;
    const float share = PaintShareIn(shown, painted, opposite, pixels);
    if (pixels == 0) throw StepFailed("the car's paint is not on screen");
    if (share < kPaintShare)
        throw StepFailed(
            fmt::format("{:.0f}% of the {} pixels of the car's paint look as they would in {}, not {:.0f}%",
                        share * 100, pixels, colour, kPaintShare * 100));
}

void ScriptRunner::Relaunch(double hours) {
    if (!relaunch_) throw StepFailed("this run cannot relaunch the game");
    engine_ = &relaunch_(hours);
    CheckErrors();
}

void ScriptRunner::Key(const std::string& name, const std::string& half) {
    if (half != "up") {
        VirtualDevice::SetKey(name, true);
        Frame();
    }
    if (half != "down") {
        VirtualDevice::SetKey(name, false);
        Frame();
    }
}

void ScriptRunner::Pointer(const ScriptStep& step) {
    const int pointer = *ParseInt(step.arguments[0]);
    const Vec2 position = Vec2(Number(step.arguments[2]), Number(step.arguments[3])) * Application::ScreenSize();
    const std::string& phase = step.arguments[1];
    if (phase == "down") {
        VirtualDevice::PointerDown(pointer, position);
    } else if (phase == "move") {
        VirtualDevice::PointerMove(pointer, position);
    } else {
        VirtualDevice::PointerUp(pointer, position);
    }
    Frame();
}

void ScriptRunner::Level(int number) {
    AwaitLevelReady();
    // 0 is the list's last level.
    if (number == 0) number = static_cast<int>(MainModel<ILevelModel>()->GetLevelList().size());
    LoadLevel(number, false);
}

void ScriptRunner::AwaitLevelReady() {
    // The start-up has picked the player's level and car, no bundle is on its way, and the screen that it asked
    // for is up: a scene that is still starting would change the input after the level's load has set it.
    for (int frame = FramesIn(kLevelLoadSeconds);; --frame) {
        const ILevelModel* levels = MainModel<ILevelModel>();
        const ISceneModel* scenes = MainModel<ISceneModel>();
        const IScreenModel* screens = MainModel<IScreenModel>();
        const bool settled =
            screens && screens->Current() != GameElement::None && screens->Current() != GameElement::LoadingScreen;
        if (levels && levels->CurrentLevel() && scenes && !scenes->Busy() && settled) break;
        if (frame == 0) throw StepFailed("the game did not get ready to load a level");
        Frame();
    }
}

int ScriptRunner::LoadLevel(int number, bool draw) {
    ILevelModel* levels = MainModel<ILevelModel>();
    if (!levels) throw StepFailed("the game has no level list");
    const int count = static_cast<int>(levels->GetLevelList().size());
    if (number > count) throw StepFailed(fmt::format("there is no level {}: the list holds {}", number, count));
    levels->SetCurrentLevelIndex(number);
    // The level starts afresh, as from the level map: a checkpoint kept from an earlier run, which a restart from
    // its screens would have cleared, goes.
    if (IGameModel* run = MainModel<IGameModel>()) {
        run->SetIsCheckPointUsed(false);
        if (const Ref<Transform> marker = run->LastCheckPoint()) DestroyNow(marker->Owner());
        run->SetLastCheckPoint(nullptr);
    }
    // A notice that is up already belongs to an earlier load.
    const Ref<LoadFailureNoticeView> earlier = Scenes::FindComponent<LoadFailureNoticeView>();
    // On a level that is already up, the HUD that counts is the one of the new load.
    const Ref<HudScreenView> earlierHud = Scenes::FindComponent<HudScreenView>();
    Context::First()->GetDispatcher().Dispatch(GameEvent::LoadLevel);
    int frames = 0;
    for (int frame = FramesIn(kLevelLoadSeconds);; --frame) {
        const Ref<HudScreenView> hud = Scenes::FindComponent<HudScreenView>();
        if (hud && hud != earlierHud) break;
        const Ref<LoadFailureNoticeView> notice = Scenes::FindComponent<LoadFailureNoticeView>();
        if (notice && notice != earlier) {
            throw StepFailed(fmt::format("level {} could not be loaded: {}", number,
                                         notice->cause ? notice->cause->Text() : "no cause was given"));
        }
        if (frame == 0) throw StepFailed(fmt::format("level {} showed no HUD", number));
        Frame(draw);
        ++frames;
    }
    Frame(draw);
    return frames + 1;
}

void ScriptRunner::Drive(const std::string& goal, std::optional<float> seconds, bool byKeys) {
    const TestDriver::Goal aim = goal == "checkpoint" ? TestDriver::Goal::Checkpoint
                                 : goal == "off"      ? TestDriver::Goal::Off
                                                      : TestDriver::Goal::Finish;
    // A continue counts down before the car may go.
    for (int frame = FramesIn(kRunStartSeconds);; --frame) {
        const IGameModel* run = MainModel<IGameModel>();
        if (run && run->State() == GameState::Playing) break;
        if (frame == 0) throw StepFailed("no run is under way");
        Frame();
    }
    TestDriver driver(aim, byKeys);
    // Given a time, it lets go then, wherever the car is: in the air over a jump, say, for a picture.
    for (int frame = FramesIn(seconds.value_or(kDriveSeconds)); !driver.Done(); --frame) {
        if (frame == 0 && seconds) break;
        if (frame == 0) throw StepFailed(fmt::format("the run neither succeeded nor failed in {} s", kDriveSeconds));
        if (!driver.Act()) throw StepFailed("there is no car to drive");
        Frame();
    }
    driver.LetGo();
    Frame();
}

ScriptRunner::Sample ScriptRunner::Measure(float seconds, bool draw) {
    Sample sample;
    // It drives while there is a car and a road, and only runs the frames when there is not.
    std::optional<TestDriver> driver;
    try {
        driver.emplace(TestDriver::Goal::Finish);
        if (!driver->Act()) driver.reset();
    } catch (const std::exception& error) {
        Log::Info("The bench does not drive: {}", error.what());
        driver.reset();
    }
    const int frames = FramesIn(seconds);
    sample.milliseconds.reserve(static_cast<std::size_t>(frames));
    const double cpuStart = ProcessCpuSeconds();
    for (int frame = frames; frame > 0; --frame) {
        if (driver && frame != frames) driver->Act();
        const auto start = std::chrono::steady_clock::now();
        Frame(draw);
        sample.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        sample.triangles += Render::LastFrame().triangles;
        sample.drawCalls += Render::LastFrame().drawCalls;
    }
    if (sample.milliseconds.empty()) throw StepFailed("a bench needs at least one frame");
    sample.cpuMilliseconds = (ProcessCpuSeconds() - cpuStart) * 1000 / static_cast<double>(frames);
    sample.triangles /= static_cast<double>(frames);
    sample.drawCalls /= static_cast<double>(frames);
    return sample;
}

void ScriptRunner::Bench(float seconds) {
    Sample sample = Measure(seconds, true);
    const Json line = Json::Object({{"mean_ms", Mean(sample.milliseconds)},
                                    {"p99_ms", Percentile(sample.milliseconds, 0.99)},
                                    {"triangles", static_cast<int>(std::lround(sample.triangles))},
                                    {"draw_calls", static_cast<int>(std::lround(sample.drawCalls))},
                                    {"peak_rss_mib", PeakResidentMebibytes()}});
    out_ << line.Dump() << std::endl;
}

}  // namespace dustline
