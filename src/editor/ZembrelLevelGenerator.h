#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace dustline {

class CanvasGroup;
class InputField;

/// Lays a random road into the editor: a start line, a chain of pieces each on the previous one's "Tip", and a
/// finish line. Each piece is a width, a direction, an altitude and a surface, each a bit flag that a small state
/// machine moves along; the four together name one template of the newer set, by its slot.
class ZembrelLevelGenerator final : public Component {
public:
    enum RoadWidthState : std::uint32_t {
        Wide = 0x800,
        Normal = 0x1000,
        Narrow = 0x2000,
        ShrinkingWide = 0x4000,
        ShrinkingNormal = 0x8000,
        ExpandingNormal = 0x10000,
        ExpandingNarrow = 0x20000,
        WidthERR = 0x40000,
    };
    enum RoadRotationState : std::uint32_t {
        Forward = 0x80000,
        Left = 0x100000,
        Right = 0x200000,
        RotationERR = 0x400000
    };
    enum RoadAltitudeState : std::uint32_t {
        AltitudeFlat = 0x800000,
        Ascending = 0x1000000,
        Descending = 0x2000000,
        AltitudeERR = 0x4000000,
    };
    enum RoadSurfaceCurveState : std::uint32_t {
        SurfaceFlat = 0x8000000,
        Convex = 0x10000000,
        Concave = 0x20000000,
        Rough = 0x40000000,
        SurfaceERR = 0x80000000,
    };
    enum class DifficultyState { Ease = 4, KeepSame = 8, Harden = 16 };
    /// A piece kind: the start or finish line, or one flag of each group together.
    using RoadPieceType = std::uint32_t;
    static constexpr RoadPieceType StartLine = 0, FinishLine = 1;
    static constexpr RoadPieceType StraightWide = std::uint32_t(Wide) | Forward | AltitudeFlat | SurfaceFlat;
    static constexpr float AltitudeChange = 1, AngleChange = 180;
    /// The slots of the start and finish lines in the template list.
    static constexpr int kStartSlot = 70, kFinishSlot = 71;

    std::vector<TemplatePtr> sceneObjects;
    Ref<SceneObject> staticObjects, roadParent, tipPoint;
    Vec3 startLinePosition{0};
    RoadPieceType lastPiece = StraightWide;
    float currentAltitude = 0, currentAngle = 0;
    int currentRoadWidthThreshold = 0, roadWidthThreshold = 0;
    int currentRotationThreshold = 0, rotationThreshold = 0;
    int currentAltitudeThreshold = 0, altitudeThreshold = 0;
    DifficultyState widthDifficulty = DifficultyState::KeepSame;
    bool isGeneratorScreenOpened = false;
    Ref<CanvasGroup> generatorScreen;
    Ref<InputField> lengthField, lengthThresholdField, rotationThresholdField, altitudeThresholdField;
    /// What the run placed, in order: the lines and the pieces.
    std::vector<Ref<SceneObject>> placed;

    /// The slot of a road kind and whether it is the mirror of that slot's template; -1 for a kind without one.
    static std::pair<int, bool> SlotOf(RoadPieceType kind);
    static RoadWidthState GetLastWidthState(RoadPieceType kind);
    static RoadRotationState GetLastRotationState(RoadPieceType kind);
    static RoadAltitudeState GetLastAltitudeState(RoadPieceType kind);
    static RoadSurfaceCurveState GetLastSurfaceCurveState(RoadPieceType kind);

    void ToggleGeneratorScreen();
    /// Takes the editor's lists and the panel's four numbers and lays a road; the level is not cleared first.
    void GeneratorButton();
    void ResetGenerator();
    void GenerateLevel(int length, int lengthThreshold, int rotationThreshold, int altitudeThreshold);
    void GenerateRoadPiece(RoadPieceType kind);
    RoadPieceType DetermineNextPiece();

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void GenerateIntermediatePieces(int length, int lengthThreshold, int rotationThreshold, int altitudeThreshold);
    RoadWidthState DetermineNextWidthState();
    RoadAltitudeState DetermineNextAltitudeState();
    RoadRotationState DetermineNextRotationState();
    RoadSurfaceCurveState DetermineNextSurfaceState();
    const TemplatePtr& Slot(int slot) const;
    SceneObject& Make(int slot);
};

}  // namespace dustline
