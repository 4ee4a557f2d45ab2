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
    /// A piece kind: the start or finish line, or a road kind that is one flag of each group together.
    enum RoadPieceType : std::uint32_t {
        StartLine = 0,
        FinishLine = 1,
        StraightWide = 0x08880800,
        DownStraightWide = 0x0A080800,
        UpStraightWide = 0x09080800,
        UpConcaveWide = 0x21080800,
        DownConcaveWide = 0x22080800,
        UpConvexWide = 0x11080800,
        DownConvexWide = 0x12080800,
        DownStraightNormal = 0x0A081000,
        UpStraightNormal = 0x09081000,
        StraightNormal = 0x08881000,
        UpConcaveNormal = 0x21081000,
        DownConcaveNormal = 0x22081000,
        DownConvexNormal = 0x12081000,
        UpConvexNormal = 0x11081000,
        DownStraightNarrow = 0x0A082000,
        UpStraightNarrow = 0x09082000,
        StraightNarrow = 0x08882000,
        UpConcaveNarrow = 0x21082000,
        DownConcaveNarrow = 0x22082000,
        DownConvexNarrow = 0x12082000,
        UpConvexNarrow = 0x11082000,
        StraightRough = 0x40880800,
        DownStraightShrinkingWide = 0x0A084000,
        UpStraightShrinkingWide = 0x09084000,
        StraightShrinkingWide = 0x08884000,
        StraightExpandingNormal = 0x08890000,
        UpConcaveShrinkingWide = 0x21084000,
        DownConcaveShrinkingWide = 0x22084000,
        DownConvexShrinkingWide = 0x12084000,
        UpConvexShrinkingWide = 0x11084000,
        DownStraightShrinkingNormal = 0x0A088000,
        UpStraightShrinkingNormal = 0x09088000,
        StraightShrinkingNormal = 0x08888000,
        StraightExpandingNarrow = 0x088A0000,
        UpConcaveShrinkingNormal = 0x21088000,
        DownConcaveShrinkingNormal = 0x22088000,
        DownConvexShrinkingNormal = 0x12088000,
        UpConvexShrinkingNormal = 0x11088000,
        StraightRightWide = 0x08A00800,
        UpRightConcaveWide = 0x21200800,
        DownRightConcaveWide = 0x22200800,
        DownRightConvexWide = 0x12200800,
        UpRightConvexWide = 0x11200800,
        StraightRightNormal = 0x08A01000,
        UpRightConcaveNormal = 0x21201000,
        DownRightConcaveNormal = 0x22201000,
        DownRightConvexNormal = 0x12201000,
        UpRightConvexNormal = 0x11201000,
        StraightRightNarrow = 0x08A02000,
        UpRightConcaveNarrow = 0x21202000,
        DownRightConcaveNarrow = 0x22202000,
        DownRightConvexNarrow = 0x12202000,
        UpRightConvexNarrow = 0x11202000,
        StraightLeftWide = 0x08900800,
        UpLeftConcaveWide = 0x21100800,
        DownLeftConcaveWide = 0x22100800,
        DownLeftConvexWide = 0x12100800,
        UpLeftConvexWide = 0x11100800,
        StraightLeftNormal = 0x08901000,
        UpLeftConcaveNormal = 0x21101000,
        DownLeftConcaveNormal = 0x22101000,
        DownLeftConvexNormal = 0x12101000,
        UpLeftConvexNormal = 0x11101000,
        StraightLeftNarrow = 0x08902000,
        UpLeftConcaveNarrow = 0x21102000,
        DownLeftConcaveNarrow = 0x22102000,
        DownLeftConvexNarrow = 0x12102000,
        UpLeftConvexNarrow = 0x11102000,
    };
    /// The four properties of a piece.
    enum class StateTypes { Width = 0, Rotation = 1, Altitude = 2, SurfaceCurve = 3 };
    static constexpr float AltitudeChange = 1, AngleChange = 180;
    /// Where the properties' flags would begin, counted in bits; the groups are laid out by hand instead.
    static constexpr int StateAttribStart = 10;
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
    static std::pair<int, bool> SlotOf(std::uint32_t kind);
    /// Whether every bit of the state is set in the kind.
    static bool HasWidthState(RoadPieceType kind, RoadWidthState state) {
        return (std::uint32_t(kind) & state) == state;
    }
    static bool HasRotationState(RoadPieceType kind, RoadRotationState state) {
        return (std::uint32_t(kind) & state) == state;
    }
    static bool HasAltitudeState(RoadPieceType kind, RoadAltitudeState state) {
        return (std::uint32_t(kind) & state) == state;
    }
    static bool HasSurfaceState(RoadPieceType kind, RoadSurfaceCurveState state) {
        return (std::uint32_t(kind) & state) == state;
    }
    /// y measured against x with "<", ">", "==", "<=" or ">=" ("<": y is less than x); any other text is an error,
    /// "INVALID LOGIC.".
    static bool OperatorVal(std::string_view logic, float x, float y);
    static RoadWidthState GetLastWidthState(RoadPieceType kind);
    static RoadRotationState GetLastRotationState(RoadPieceType kind);
    static RoadAltitudeState GetLastAltitudeState(RoadPieceType kind);
    static RoadSurfaceCurveState GetLastSurfaceCurveState(RoadPieceType kind);

    void ToggleGeneratorScreen();
    /// Takes the editor's lists and the panel's four numbers and lays a road; the level is not cleared first.
    void GeneratorButton();
    /// The counters, both sums and the last piece back to a fresh run's.
    void ResetGenerator();
    /// What the generate button takes from the editor, given outright, and a reset.
    void ConfigureGenerator(std::vector<TemplatePtr> templates, Ref<SceneObject> staticParent,
                            Ref<SceneObject> roadHolder, Vec3 startPosition);
    /// A width policy drawn at random: KeepSame, Harden or Ease, one in three each.
    DifficultyState CalculateDifficulty(StateTypes state) const;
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
    void InstantiateStartLine();
    void InstantiateFinishLine();
    /// Puts a new piece on the tip, facing along it, under the road's holder, mirrored for a left turn; its own tip
    /// is where the next piece goes.
    void ConfigureRoadPiece(SceneObject& roadPiece, bool isMirrored);
    const TemplatePtr& Slot(int slot) const;
    SceneObject& Make(int slot);
};

}  // namespace dustline
