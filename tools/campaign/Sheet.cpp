#include "campaign/Sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "campaign/Game.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "level/road_pieces/RoadPieces.h"

namespace dustline::campaign {
namespace {

constexpr int kColumns = 10;
constexpr int kTile = 256;         // pixels wide; the view from above is square
constexpr int kStartHeight = 144;  // pixels of the view from the start
constexpr int kGap = 4;            // pixels between tiles
constexpr float kMargin = 30;      // m of the world around the road in the view from above
constexpr float kAbove = 200;      // m above the highest road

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

Picture FromAbove() {
    Bounds road;
    for (const Ref<RoadPieces>& piece : Scenes::FindComponents<RoadPieces>())
        road.Add(piece->GetTransform().Position());
    if (road.Empty()) throw Error("the level has no road to look at");
    SceneObject& object = SceneObject::Create("SheetCamera");
    object.GetTransform().SetPosition(Vec3(road.Center().x, road.max.y + kAbove, road.Center().z));
    object.GetTransform().SetEulerAngles(Vec3(90, 0, 0));
    Camera& camera = object.Add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 0.5f * std::max(road.Size().x, road.Size().z) + kMargin;
    camera.farClip = kAbove + 120;
    camera.depth = -10;
    Picture picture = Capture::RenderCamera(camera, kTile * 2, kTile * 2);
    DestroyNow(Ref<SceneObject>(object));
    return picture;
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
    const std::string shot = game.DataFolder() + "/start.png";
    for (int number = first; number <= last; ++number) {
        if (!runner.Run(ParseScript(fmt::format("level {}\nwait 1.5\nshot {}\n", number, shot))))
            throw Error("level {} did not load: {}", number, runner.Failure());
        const int index = number - first;
        const int left = kGap + (index % kColumns) * (kTile + kGap);
        const int top = kGap + (index / kColumns) * (kTile + kStartHeight + kGap);
        Blit(sheet, FromAbove(), left, top);
        Blit(sheet, Capture::ReadFrame(), left, top + kTile);
        fmt::print("Level{} drawn\n", number);
    }
    Capture::SavePng(sheet, output);
}

}  // namespace dustline::campaign
