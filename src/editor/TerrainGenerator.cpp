/*
 * Turns three typed numbers into a heightmap of Perlin noise, and paints a terrain's layers from
 * its shape. GetValuesFromInputFieldAndGenerate checks and parses the fields, stores the results
 * and calls GenerateHeights, which fills the whole grid and hands it over in one call. Splat adds
 * an AssignSplatMap for the length of one painting. The terrain is looked up on the owner, at the
 * first frame or when it is needed, and gInstance holds the one generator that the editor's scene
 * keeps.
 */
#include "editor/TerrainGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "level/terrain/Terrain.h"

namespace dustline {
namespace {

const Registered<TerrainGenerator> kTerrainGenerator;
const Registered<AssignSplatMap> kAssignSplatMap;
PerRun<Ref<TerrainGenerator>> gInstance;

float Whole(const InputField& field, std::string_view what) {
    const std::string& text = field.Text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12a" ends early and is refused;
    // so are an empty text, a leading space and a value too large for int, while "-5" passes.
    if (error != std::errc() || end != text.data() + text.size())
        throw Error("The {} \"{}\" is no whole number", what, text);
    return float(value);
}

}  // namespace

Ref<TerrainGenerator> TerrainGenerator::Instance() { return *gInstance; }

void TerrainGenerator::OnCreate() {
    if (Scenes::Active().Name().find("levelEditor") == std::string::npos) return;
    if (*gInstance && gInstance->Get() != this) {
        // A second generator removes its whole object, and the first stays the instance.
        Destroy(Ref<SceneObject>(Owner()));
        return;
    }
    *gInstance = *this;
    if (!Owner().Parent()) Scenes::KeepAcrossLoads(Owner());
}

void TerrainGenerator::OnDestroy() {
    // A duplicate that OnCreate sent away must not clear the instance that still lives, hence the
    // comparison with this.
    if (Ref<TerrainGenerator>* instance = gInstance.IfCreated(); instance && instance->Get() == this)
        *instance = nullptr;
}

void TerrainGenerator::OnFirstFrame() { terrain = Owner().Get<Terrain>(); }

void TerrainGenerator::ToggleParameterPanel() {
    isParameterPanelOpened = !isParameterPanelOpened;
    if (!parametersPanel) return;
    // Alpha alone would leave a hidden panel catching clicks, so the three settings change
    // together.
    parametersPanel->alpha = isParameterPanelOpened ? 1.0f : 0.0f;
    parametersPanel->interactable = isParameterPanelOpened;
    parametersPanel->blocksRaycasts = isParameterPanelOpened;
}

void TerrainGenerator::GetValuesFromInputFieldAndGenerate() {
    if (!minHillHeightInput || !maxHillHeightInput || !tileSizeInput || minHillHeightInput->Text().empty() ||
        maxHillHeightInput->Text().empty() || tileSizeInput->Text().empty()) {
        Log::Warning("Input fields must contain a value..");
        return;
    }
    // Whole throws on a bad number, so GenerateHeights is not reached and the terrain keeps its
    // heights.
    LowestHillHeight = Whole(*minHillHeightInput, "lowest hill");
    HighestHillHeight = Whole(*maxHillHeightInput, "highest hill");
    tileSize = Whole(*tileSizeInput, "tile size");
    GenerateHeights();
}

void TerrainGenerator::GenerateHeights() {
    if (!terrain) terrain = Owner().Get<Terrain>();
    if (!terrain) throw Error("There is no terrain beside the terrain generator on {}", Owner().Name());
    const int w = terrain->heightmapWidth, h = terrain->heightmapHeight;
    // Both parts are measured against half the grid's depth in samples.
    const float base = LowestHillHeight / (float(h) * 0.5f);
    // With 200 samples of depth, a lowest of 10 and a highest of 30 give a base of 0.1 and an
    // amplitude of 0.2, so a noise of 0.5 yields 0.2.
    const float amplitude = (HighestHillHeight - LowestHillHeight) / (float(h) * 0.5f);
    std::vector<float> heights(std::size_t(w) * std::size_t(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // A tileSize of 0 samples the same point of the noise for the whole grid, which gives
            // level ground.
            const float noise = PerlinNoise(tileSize * (float(x) / float(w)), tileSize * (float(y) / float(h)));
            heights[std::size_t(x) * std::size_t(h) + std::size_t(y)] = base + amplitude * noise;
        }
    }
    terrain->SetHeights(0, 0, w, h, heights);
}

void TerrainGenerator::Splat() {
    if (!terrain) terrain = Owner().Get<Terrain>();
    if (!terrain) return;
    // A painter for this painting alone, gone once it is done.
    AssignSplatMap& painter = Owner().Add<AssignSplatMap>();
    painter.PaintTerrainSecond(*terrain);
    DestroyNow(Ref<Component>(painter));
}

void AssignSplatMap::PaintTerrainSecond(Terrain& terrain) {
    const int w = terrain.alphamapWidth, h = terrain.alphamapHeight;
    // The loop divides by w - 1 and h - 1 so that the last cell lands exactly on 1; a side of one
    // cell would make that a division by zero.
    if (w < 2 || h < 2) throw Error("A terrain's paint needs at least 2 by 2 cells, not {} by {}", w, h);
    std::vector<float> weights(std::size_t(w) * std::size_t(h) * Terrain::kLayers, 0.0f);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const double u = double(x) / double(w - 1), v = double(y) / double(h - 1);
            const float steepness = terrain.GetSteepness(float(u), float(v)) / 90.0f;
            float* cell = &weights[(std::size_t(x) * std::size_t(h) + std::size_t(y)) * Terrain::kLayers];
            // A slope of 30 degrees gives 0.33 here and 0.67 in layer 1; further layers keep the 0
            // they were filled with.
            cell[0] = steepness;
            cell[1] = 1 - steepness;
        }
    }
    terrain.SetAlphamaps(0, 0, w, h, Terrain::kLayers, weights);
}

void AssignSplatMap::PaintTerrain(Terrain& terrain) {
    const int w = terrain.alphamapWidth, h = terrain.alphamapHeight, layers = Terrain::kLayers;
    const float hh = float(terrain.heightmapHeight), hw = float(terrain.heightmapWidth);
    std::vector<float> weights(std::size_t(w) * std::size_t(h) * std::size_t(layers), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = float(y) / float(h), v = float(x) / float(w);
            const float height = terrain.Height(int(std::lround(u * hh)), int(std::lround(v * hw))) * terrain.size.y;
            const Vec3 normal = terrain.GetInterpolatedNormal(u, v);
            const float steepness = terrain.GetSteepness(u, v);
            // On a heightmap 500 samples deep, layer 2 falls to 0.75 at a steepness of 5 (25 /
            // 100) and reaches 0 at 10.
            float layer[Terrain::kLayers] = {0.5f, std::clamp(hh - height, 0.0f, 1.0f),
                                             1 - std::clamp(steepness * steepness / (hh / 5), 0.0f, 1.0f),
                                             height * std::clamp(normal.z, 0.0f, 1.0f)};
            // Level ground at height 0 weighs 0.5, 1, 1 and 0, a total of 2.5, and is stored as
            // 0.2, 0.4, 0.4 and 0.
            float total = 0;
            for (float weight : layer) total += weight;
            float* cell = &weights[(std::size_t(x) * std::size_t(h) + std::size_t(y)) * std::size_t(layers)];
            for (int i = 0; i < layers; ++i) cell[i] = total > 0 ? layer[i] / total : 0;
        }
    }
    terrain.SetAlphamaps(0, 0, w, h, layers, weights);
}

void TerrainGenerator::Describe(Members& members) {
    members.Field("parametersPanel", parametersPanel);
    members.Field("maxHillHeightInput", maxHillHeightInput);
    members.Field("minHillHeightInput", minHillHeightInput);
    members.Field("tileSizeInput", tileSizeInput);
    members.Field("LowestHillHeight", LowestHillHeight);
    members.Field("HighestHillHeight", HighestHillHeight);
    members.Field("tileSize", tileSize);
    members.Handler("ToggleParameterPanel", &TerrainGenerator::ToggleParameterPanel);
    members.Handler("GetValuesFromInputFieldAndGenerate", &TerrainGenerator::GetValuesFromInputFieldAndGenerate);
    members.Handler("Splat", &TerrainGenerator::Splat);
}

}  // namespace dustline
