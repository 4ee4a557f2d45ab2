#include "campaign/Sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "campaign/Game.h"
#include "driving/camera/SuccessCameraController.h"
#include "driving/camera/VehicleCameraController.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "level/road_pieces/RoadPieces.h"

namespace dustline::campaign {
namespace {

constexpr int kColumns = 10;
constexpr int kTile = 256;         // pixels wide; the view from above is square
constexpr int kStartHeight = 144;  // pixels of the view from the start
constexpr int kGap = 4;            // pixels between tiles
constexpr float kMargin = 30;      // m of the world around the road in the view from above
constexpr float kAbove = 60;       // m above the highest road
constexpr float kPitch = 89;       // degrees down: straight down leaves the view without an up

void Blit(Picture& sheet, const Picture& part, int left, int top) {
    // A plain box filter down to the tile's size.
    const float scale = float(part.width) / float(kTile);
    const int height = int(float(part.height) / scale);
    for (int y = 0; y < height && top + y < sheet.height; ++y) {
        for (int x = 0; x < kTile && left + x < sheet.width; ++x) {
            int sum[4] = {0, 0, 0, 0}, count = 0;
            for (int sy = int(float(y) * scale); sy < int(float(y + 1) * scale) && sy < part.height; ++sy) {
                for (int sx = int(float(x) * scale); sx < int(float(x + 1) * scale) && sx < part.width; ++sx) {
                    for (int c = 0; c < 4; ++c) sum[c] += part.rgba[(std::size_t(sy) * part.width + sx) * 4 + c];
                    ++count;
                }
            }
            for (int c = 0; c < 4; ++c)
                sheet.rgba[(std::size_t(top + y) * sheet.width + left + x) * 4 + c] =
                    std::uint8_t(count ? sum[c] / count : 0);
        }
    }
}

/// A frame drawn with the screens hidden.
Picture WithoutScreens(Game& game) {
    std::vector<Ref<Canvas>> hidden;
    for (const Ref<Canvas>& canvas : Scenes::FindComponents<Canvas>()) {
        if (canvas->Enabled()) hidden.push_back(canvas), canvas->SetEnabled(false);
    }
    game.GetEngine().RunFrame(true);
    Picture frame = Capture::ReadFrame();
    for (const Ref<Canvas>& canvas : hidden) {
        if (canvas) canvas->SetEnabled(true);
    }
    return frame;
}

Picture FromAbove(Game& game) {
    Bounds road;
    for (const Ref<RoadPieces>& piece : Scenes::FindComponents<RoadPieces>())
        road.Add(piece->GetTransform().Position());
    if (road.Empty()) throw Error("the level has no road to look at");
    // The main camera itself, held above the level for one frame: what a camera draws is what the main camera's
    // lists hold. The chase rig, the screens and the fog, which would wash the picture out, wait meanwhile.
    const Ref<Camera> camera = Camera::Main();
    if (!camera) throw Error("the level has no main camera");
    std::vector<Ref<Component>> paused;
    for (const auto& component : camera->Owner().Components()) {
        const bool rig = dynamic_cast<VehicleCameraController*>(component.get()) ||
                         dynamic_cast<SuccessCameraController*>(component.get());
        if (rig && component->Enabled()) paused.emplace_back(component.get()), component->SetEnabled(false);
    }
    std::vector<Ref<RenderSettings>> fogged;
    for (const Ref<RenderSettings>& settings : Scenes::FindComponents<RenderSettings>()) {
        if (settings->atmosphere.fog) fogged.push_back(settings), settings->atmosphere.fog = false;
    }
    Transform& transform = camera->GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    const float size = camera->orthographicSize, farClip = camera->farClip;
    const float half = 0.5f * std::max(road.Size().x, road.Size().z) + kMargin;
    transform.SetPose(Vec3(road.Center().x, road.max.y + kAbove, road.Center().z), FromEuler(Vec3(kPitch, 0, 0)));
    const bool orthographic = camera->orthographic;
    camera->orthographic = true;
    camera->orthographicSize = half;
    camera->farClip = kAbove + road.max.y + 50;  // down to the floor
    const Picture frame = WithoutScreens(game);
    camera->orthographic = orthographic;
    camera->orthographicSize = size;
    camera->farClip = farClip;
    transform.SetPose(position, rotation);
    for (const Ref<RenderSettings>& settings : fogged) settings->atmosphere.fog = true;
    for (const Ref<Component>& component : paused) {
        if (component) component->SetEnabled(true);
    }
    // The square in the middle of the frame.
    Picture square;
    square.width = square.height = std::min(frame.width, frame.height);
    const int left = (frame.width - square.width) / 2, top = (frame.height - square.height) / 2;
    for (int y = 0; y < square.height; ++y) {
        const auto from = frame.rgba.begin() + (std::ptrdiff_t(top + y) * frame.width + left) * 4;
        square.rgba.insert(square.rgba.end(), from, from + std::ptrdiff_t(square.width) * 4);
    }
    return square;
}

}  // namespace

void MakeSheet(const std::string& output, int first, int last) {
    Game game("Main");
    std::ostringstream out;
    ScriptRunner runner(game.GetEngine(), out, false);

    const int count = last - first + 1;
    const int rows = (count + kColumns - 1) / kColumns;
    Picture sheet;
    sheet.width = kColumns * (kTile + kGap) + kGap;
    sheet.height = rows * (kTile + kStartHeight + kGap) + kGap;
    sheet.rgba.assign(std::size_t(sheet.width) * std::size_t(sheet.height) * 4, 40);
    // The top quality, as if the probe had chosen it, so that its notice never covers the view.
    if (!runner.Run(ParseScript("quality 2\n"))) throw Error("the quality was refused: {}", runner.Failure());
    for (int number = first; number <= last; ++number) {
        if (!runner.Run(ParseScript(fmt::format("level {}\nwait 1.5\n", number))))
            throw Error("level {} did not load: {}", number, runner.Failure());
        const int index = number - first;
        const int left = kGap + (index % kColumns) * (kTile + kGap);
        const int top = kGap + (index / kColumns) * (kTile + kStartHeight + kGap);
        const Picture start = WithoutScreens(game);
        Blit(sheet, FromAbove(game), left, top);
        Blit(sheet, start, left, top + kTile);
        fmt::print("Level{} drawn\n", number);
    }
    Capture::SavePng(sheet, output);
}

}  // namespace dustline::campaign
