#pragma once

#include "engine/scene/Component.h"

namespace dustline {

class CanvasGroup;
class InputField;
class Terrain;

/// Fills the terrain beside it with rolling hills of noise between a lowest and a highest height, from a panel of
/// three number fields. It lives across scene loads from the editor's scene, one at a time.
class TerrainGenerator final : public Component {
public:
    static Ref<TerrainGenerator> Instance();

    Ref<CanvasGroup> parametersPanel;
    Ref<InputField> maxHillHeightInput, minHillHeightInput, tileSizeInput;
    Ref<Terrain> terrain;
    float LowestHillHeight = 1;
    float HighestHillHeight = 20;
    /// How often the noise repeats across the terrain.
    float tileSize = 0;
    bool isParameterPanelOpened = false;

    void ToggleParameterPanel();
    /// Reads the three fields and makes the hills; an empty field changes nothing.
    void GetValuesFromInputFieldAndGenerate();
    void GenerateHeights();
    /// Paints the terrain by its slopes.
    void Splat();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// Paints a terrain's layers from its shape. The terrain tool makes one for each painting; no scene places it.
class AssignSplatMap final : public Component {
public:
    /// Steep ground takes layer 0 and level ground layer 1, in proportion to the slope.
    static void PaintTerrainSecond(Terrain& terrain);
    /// Four weighted layers from height, slope and the normal, each cell's weights summing to 1.
    static void PaintTerrain(Terrain& terrain);
};

}  // namespace dustline
