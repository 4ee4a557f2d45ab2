/*
 * Builds a random road from templates: a start line, a run of pieces that each attach to the tip
 * of the one before, and a finish line. GeneratorButton parses the four fields, takes templates
 * and parents from the editor, runs GenerateLevel and then registers what was placed with the
 * editor. A road piece's kind is a set of bits with one flag each for width, rotation, altitude
 * and surface; the DetermineNext methods derive these from lastPiece, running counters and random
 * draws, and SlotOf turns the kind into a template index. Through placed and tipPoint, state
 * passes from piece to piece.
 */
#include "editor/ZembrelLevelGenerator.h"

#include <charconv>

#include "editor/EditorTestDulk.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"

namespace dustline {

void MarkItem(SceneObject& piece, bool road);

namespace {

const Registered<ZembrelLevelGenerator> kZembrelLevelGenerator;

using G = ZembrelLevelGenerator;

int Draw(int count) { return Random::Shared().Range(0, count); }

// A missing field counts as empty text and is refused like it. The whole text must be the number:
// "12" and "-3" pass, "12 " and "+3" throw.
int ParseNumber(const Ref<InputField>& field, std::string_view what) {
    const std::string text = field ? field->Text() : std::string();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw Error("The generator's {} \"{}\" is no whole number", what, text);
    return value;
}

/// The place of an altitude and surface among a width's seven straight pieces, -1 for none.
int StraightIndex(std::uint32_t altitude, std::uint32_t surface) {
    if (surface == G::SurfaceFlat) {
        if (altitude == G::Descending) return 0;
        if (altitude == G::Ascending) return 1;
        if (altitude == G::AltitudeFlat) return 2;
        return -1;
    }
    // A curved surface has pieces only on a slope, so Concave or Convex together with AltitudeFlat
    // gives -1.
    if (surface == G::Concave) return altitude == G::Ascending ? 3 : altitude == G::Descending ? 4 : -1;
    if (surface == G::Convex) return altitude == G::Descending ? 5 : altitude == G::Ascending ? 6 : -1;
    return -1;
}

/// The place among a width's five right-hand turns, -1 for none.
int TurnIndex(std::uint32_t altitude, std::uint32_t surface) {
    if (surface == G::SurfaceFlat) return altitude == G::AltitudeFlat ? 0 : -1;
    if (surface == G::Concave) return altitude == G::Ascending ? 1 : altitude == G::Descending ? 2 : -1;
    if (surface == G::Convex) return altitude == G::Descending ? 3 : altitude == G::Ascending ? 4 : -1;
    return -1;
}

// True when exactly one bit of the group is set. Clearing the lowest bit with flag & (flag - 1)
// leaves 0 for binary 0100, but 0100 for 0110.
bool OneOf(std::uint32_t kind, std::uint32_t groupMask, std::uint32_t& flag) {
    flag = kind & groupMask;
    return flag != 0 && (flag & (flag - 1)) == 0;
}

// Four runs of bits that do not overlap: 11 to 18, 19 to 22, 23 to 26 and 27 to 31. SlotOf refuses
// a kind with any bit below 11.
constexpr std::uint32_t kWidths = 0x7F800, kRotations = 0x780000, kAltitudes = 0x7800000, kSurfaces = 0xF8000000;

}  // namespace

// Gives the template index and whether the piece is mirrored, with -1 for a kind that has no
// piece. Left turns reuse the right-hand templates: Normal, Left, Ascending and Concave give 27 +
// 1 = 28, mirrored.
std::pair<int, bool> ZembrelLevelGenerator::SlotOf(std::uint32_t kind) {
    std::uint32_t width = 0, rotation = 0, altitude = 0, surface = 0;
    if (kind & ~(kWidths | kRotations | kAltitudes | kSurfaces)) return {-1, false};
    if (!OneOf(kind, kWidths, width) || !OneOf(kind, kRotations, rotation) || !OneOf(kind, kAltitudes, altitude) ||
        !OneOf(kind, kSurfaces, surface))
        return {-1, false};
    if (rotation == Forward) {
        if (surface == Rough) return {width == Wide && altitude == AltitudeFlat ? 21 : -1, false};
        if (width == ExpandingNormal || width == ExpandingNarrow) {
            const bool straight = altitude == AltitudeFlat && surface == SurfaceFlat;
            return {straight ? (width == ExpandingNormal ? 40 : 48) : -1, false};
        }
        const int index = StraightIndex(altitude, surface);
        if (index < 0) return {-1, false};
        switch (width) {
            case Wide: return {index, false};
            case Normal: return {7 + index, false};
            case Narrow: return {14 + index, false};
            // Slots 40 and 48, in the middle of the two shrinking runs, belong to the expanding
            // pieces, so indices from 3 on move up by one: ShrinkingWide uses 37 to 39 and 41 to
            // 44.
            case ShrinkingWide: return {37 + (index < 3 ? index : index + 1), false};
            case ShrinkingNormal: return {45 + (index < 3 ? index : index + 1), false};
            default: return {-1, false};
        }
    }
    if (rotation != Right && rotation != Left) return {-1, false};
    const int index = TurnIndex(altitude, surface);
    if (index < 0) return {-1, false};
    const bool mirrored = rotation == Left;
    switch (width) {
        case Wide: return {22 + index, mirrored};
        case Normal: return {27 + index, mirrored};
        case Narrow: return {32 + index, mirrored};
        default: return {-1, false};
    }
}

// Returns the first state in the list that the kind has, so the order decides if more than one
// matches. The three methods after it work the same way.
ZembrelLevelGenerator::RoadWidthState ZembrelLevelGenerator::GetLastWidthState(RoadPieceType kind) {
    for (RoadWidthState state :
         {Wide, Normal, Narrow, ShrinkingWide, ShrinkingNormal, ExpandingNarrow, ExpandingNormal})
        if (HasWidthState(kind, state)) return state;
    return WidthERR;
}

ZembrelLevelGenerator::RoadRotationState ZembrelLevelGenerator::GetLastRotationState(RoadPieceType kind) {
    for (RoadRotationState state : {Forward, Left, Right})
        if (HasRotationState(kind, state)) return state;
    return RotationERR;
}

ZembrelLevelGenerator::RoadAltitudeState ZembrelLevelGenerator::GetLastAltitudeState(RoadPieceType kind) {
    for (RoadAltitudeState state : {AltitudeFlat, Ascending, Descending})
        if (HasAltitudeState(kind, state)) return state;
    return AltitudeERR;
}

ZembrelLevelGenerator::RoadSurfaceCurveState ZembrelLevelGenerator::GetLastSurfaceCurveState(RoadPieceType kind) {
    for (RoadSurfaceCurveState state : {SurfaceFlat, Convex, Concave, Rough})
        if (HasSurfaceState(kind, state)) return state;
    return SurfaceERR;
}

void ZembrelLevelGenerator::OnFirstFrame() {
    auto field = [](std::string_view name) -> Ref<InputField> {
        Ref<SceneObject> object = Scenes::Find(name);
        return object ? object->Get<InputField>() : nullptr;
    };
    // Fields already set are kept, and the rest are looked up by object name. One that is not
    // found stays empty, and ParseNumber then throws when the generator is started.
    if (!lengthField) lengthField = field("LengthInput");
    if (!lengthThresholdField) lengthThresholdField = field("LengthThresholdInput");
    if (!rotationThresholdField) rotationThresholdField = field("RotationThresholdInput");
    if (!altitudeThresholdField) altitudeThresholdField = field("AltitudeThresholdInput");
}

void ZembrelLevelGenerator::ToggleGeneratorScreen() {
    isGeneratorScreenOpened = !isGeneratorScreenOpened;
    if (!generatorScreen) return;
    generatorScreen->alpha = isGeneratorScreenOpened ? 1.0f : 0.0f;
    generatorScreen->blocksRaycasts = isGeneratorScreenOpened;
    generatorScreen->interactable = isGeneratorScreenOpened;
}

void ZembrelLevelGenerator::ResetGenerator() {
    currentRoadWidthThreshold = currentRotationThreshold = currentAltitudeThreshold = 0;
    currentAltitude = currentAngle = 0;
    lastPiece = StraightWide;
}

void ZembrelLevelGenerator::ConfigureGenerator(std::vector<TemplatePtr> templates, Ref<SceneObject> staticParent,
                                               Ref<SceneObject> roadHolder, Vec3 startPosition) {
    sceneObjects = std::move(templates);
    staticObjects = std::move(staticParent);
    roadParent = std::move(roadHolder);
    startLinePosition = startPosition;
    ResetGenerator();
}

ZembrelLevelGenerator::DifficultyState ZembrelLevelGenerator::CalculateDifficulty(StateTypes) const {
    switch (Draw(3)) {
        case 0: return DifficultyState::KeepSame;
        case 1: return DifficultyState::Harden;
        default: return DifficultyState::Ease;
    }
}

// The operands are read from right to left: OperatorVal(">", 3, 4) asks whether 4 > 3. Callers
// here pass the threshold first and the counter second.
bool ZembrelLevelGenerator::OperatorVal(std::string_view logic, float x, float y) {
    if (logic == "<") return y < x;
    if (logic == ">") return y > x;
    if (logic == "==") return y == x;
    if (logic == "<=") return y <= x;
    if (logic == ">=") return y >= x;
    throw Error("INVALID LOGIC.");
}

void ZembrelLevelGenerator::GeneratorButton() {
    Ref<EditorTestDulk> editor = Owner().Get<EditorTestDulk>();
    if (!editor) editor = EditorTestDulk::Instance();
    if (!editor) throw Error("The road generator needs the level editor beside it");
    // The numbers first, so that a bad one places nothing.
    const int length = ParseNumber(lengthField, "length");
    const int lengthThreshold = ParseNumber(lengthThresholdField, "width step");
    const int rotationThreshold = ParseNumber(rotationThresholdField, "turn step");
    const int altitudeThreshold = ParseNumber(altitudeThresholdField, "climb step");
    ConfigureGenerator(editor->sceneObjects, editor->staticObjects, editor->roadParent, Vec3(0));
    // The undo state is taken before anything is placed but after the numbers have been parsed, so
    // a mistyped field leaves no undo step behind.
    editor->SaveForUndo();
    placed.clear();
    try {
        GenerateLevel(length, lengthThreshold, rotationThreshold, altitudeThreshold);
    } catch (...) {
        // What was laid before the error stays, and belongs to the level like the rest.
        for (const Ref<SceneObject>& object : placed) editor->currentLevelObjects.push_back(object);
        throw;
    }
    for (const Ref<SceneObject>& object : placed) {
        if (!object) continue;
        editor->currentLevelObjects.push_back(object);
        // These names are given by InstantiateStartLine and InstantiateFinishLine; changing them
        // there alone would list and tag the two lines as roads.
        if (object->Name() != "StartLine" && object->Name() != "FinishLine") {
            editor->levelRoadsForDelete.push_back(object);
            object->SetTag("Road");
            MarkItem(*object, true);
        } else {
            MarkItem(*object, false);
        }
    }
    if (!placed.empty() && placed.back()) editor->Inspect(placed.back());
    // The finish line does not move tipPoint, so the editor receives the tip of the last road
    // piece.
    editor->tipPoint = tipPoint;
}

void ZembrelLevelGenerator::GenerateLevel(int length, int lengthThreshold, int rotationThreshold,
                                          int altitudeThreshold) {
    GenerateRoadPiece(StartLine);
    GenerateIntermediatePieces(length, lengthThreshold, rotationThreshold, altitudeThreshold);
    GenerateRoadPiece(FinishLine);
}

void ZembrelLevelGenerator::GenerateIntermediatePieces(int length, int lengthStep, int turnStep, int climbStep) {
    currentAltitude = currentAngle = 0;
    currentRoadWidthThreshold = currentRotationThreshold = currentAltitudeThreshold = 0;
    roadWidthThreshold = lengthStep;
    rotationThreshold = turnStep;
    altitudeThreshold = climbStep;
    lastPiece = StraightWide;
    // The first piece is fixed and counts towards the length: 5 gives one StraightWide and four
    // derived kinds, while 1 or less still lays the first.
    GenerateRoadPiece(StraightWide);
    for (int step = 1; step < length; ++step) GenerateRoadPiece(DetermineNextPiece());
}

ZembrelLevelGenerator::RoadPieceType ZembrelLevelGenerator::DetermineNextPiece() {
    // The four methods work from the previous lastPiece, so it is replaced only after the last of
    // them has returned.
    const RoadWidthState width = DetermineNextWidthState();
    const RoadAltitudeState altitude = DetermineNextAltitudeState();
    const RoadRotationState rotation = DetermineNextRotationState();
    const RoadSurfaceCurveState surface = DetermineNextSurfaceState();
    lastPiece = RoadPieceType(std::uint32_t(width) | altitude | rotation | surface);
    return lastPiece;
}

ZembrelLevelGenerator::RoadWidthState ZembrelLevelGenerator::DetermineNextWidthState() {
    enum class Table { Keep, Narrowing, Widening };
    Table table = Table::Keep;
    // With a step of 3 the counter passes it on the fourth call and goes back to 0, so a new table
    // is chosen once in four pieces. The calls between use Keep.
    if (OperatorVal(">", float(roadWidthThreshold), float(++currentRoadWidthThreshold))) {
        currentRoadWidthThreshold = 0;
        switch (widthDifficulty) {
            case DifficultyState::KeepSame: table = Draw(2) == 0 ? Table::Keep : Table::Narrowing; break;
            case DifficultyState::Ease: table = Table::Narrowing; break;
            case DifficultyState::Harden: table = Table::Widening; break;
        }
    }
    // A transition lasts one piece and leads on to the width it ends in: Wide with Narrowing gives
    // ShrinkingWide, and the next call with Keep gives Normal. Wide cannot widen and Narrow cannot
    // narrow, so there the width stays.
    switch (GetLastWidthState(lastPiece)) {
        case Wide: return table == Table::Narrowing ? ShrinkingWide : Wide;
        case Normal:
            return table == Table::Keep ? Normal : table == Table::Narrowing ? ShrinkingNormal : ExpandingNormal;
        case Narrow: return table == Table::Widening ? ExpandingNarrow : Narrow;
        case ShrinkingWide: return table == Table::Widening ? ExpandingNormal : Normal;
        case ShrinkingNormal: return table == Table::Widening ? ExpandingNarrow : Narrow;
        case ExpandingNormal: return table == Table::Narrowing ? ShrinkingWide : Wide;
        case ExpandingNarrow: return table == Table::Narrowing ? ShrinkingNormal : Normal;
        default: return WidthERR;
    }
}

ZembrelLevelGenerator::RoadAltitudeState ZembrelLevelGenerator::DetermineNextAltitudeState() {
    // A step of 2 draws on every third call. The calls between repeat the last altitude, so a
    // slope can run on for several pieces.
    if (OperatorVal(">", float(altitudeThreshold), float(++currentAltitudeThreshold))) {
        currentAltitudeThreshold = 0;
        return Draw(2) != 0 ? AltitudeFlat : Ascending;
    }
    return GetLastAltitudeState(lastPiece);
}

ZembrelLevelGenerator::RoadRotationState ZembrelLevelGenerator::DetermineNextRotationState() {
    // The counter gains 2 a call, so from 0 a step of 5 repeats the last rotation at 2 and 4 and
    // draws a turn at 6.
    currentRotationThreshold += 2;
    // Once the road has turned by AngleChange to one side, the draw is between turning back and
    // going straight on, which holds the heading within one turn of the start. The counter is not
    // reset on this path.
    if (currentAngle >= AngleChange) return Draw(2) != 0 ? Left : Forward;
    if (currentAngle <= -AngleChange) return Draw(2) != 0 ? Right : Forward;
    if (OperatorVal("<", float(rotationThreshold), float(currentRotationThreshold)))
        return GetLastRotationState(lastPiece);
    currentRotationThreshold = 0;
    return Draw(2) != 0 ? Right : Left;
}

ZembrelLevelGenerator::RoadSurfaceCurveState ZembrelLevelGenerator::DetermineNextSurfaceState() {
    const RoadSurfaceCurveState last = GetLastSurfaceCurveState(lastPiece);
    // Case 1 starts a curve on a flat surface, case 2 ends one, and otherwise the last surface
    // carries on. Rough is not drawn here, but would be kept.
    switch (Draw(3)) {
        case 1:
            if (last == SurfaceFlat) return Draw(2) != 0 ? Concave : Convex;
            return last;
        case 2: return last == SurfaceFlat || last == Convex || last == Concave ? SurfaceFlat : last;
        default: return last;
    }
}

const TemplatePtr& ZembrelLevelGenerator::Slot(int slot) const {
    if (slot < 0 || std::size_t(slot) >= sceneObjects.size() || !sceneObjects[std::size_t(slot)])
        throw Error("The road generator needs a template in slot {}, and the list holds {}", slot, sceneObjects.size());
    return sceneObjects[std::size_t(slot)];
}

SceneObject& ZembrelLevelGenerator::Make(int slot) {
    const TemplatePtr& original = Slot(slot);
    SceneObject& copy = Instantiate(*original, nullptr, [&](SceneObject& object) { object.SetName(original->Name()); });
    copy.SetStatic(false);
    // Recorded at once, so that GeneratorButton can still hand over the pieces laid so far if a
    // later one throws.
    placed.emplace_back(copy);
    return copy;
}

void ZembrelLevelGenerator::GenerateRoadPiece(RoadPieceType kind) {
    if (kind == StartLine) return InstantiateStartLine();
    if (kind == FinishLine) return InstantiateFinishLine();
    const auto [slot, mirrored] = SlotOf(kind);
    if (slot < 0) return;  // a combination that the set has no piece for
    ConfigureRoadPiece(Make(slot), mirrored);
    // Reached only for a piece that was laid, so the running altitude and angle follow the real
    // road; a kind such as Concave with AltitudeFlat has already returned.
    if (HasAltitudeState(kind, Ascending)) currentAltitude += AltitudeChange;
    if (HasAltitudeState(kind, Descending)) currentAltitude -= AltitudeChange;
    if (HasRotationState(kind, Right)) currentAngle += AngleChange;
    if (HasRotationState(kind, Left)) currentAngle -= AngleChange;
}

void ZembrelLevelGenerator::InstantiateStartLine() {
    SceneObject& line = Make(kStartSlot);
    line.GetTransform().SetPosition(startLinePosition + Vec3(0, 15, 0));
    if (staticObjects) line.GetTransform().SetParent(staticObjects->GetTransform());
    line.SetName("StartLine");
    tipPoint = line.FindChild("Tip");
}

void ZembrelLevelGenerator::InstantiateFinishLine() {
    SceneObject& line = Make(kFinishSlot);
    if (tipPoint) {
        // A zero local position under the tip puts the line exactly there. The later SetParent
        // then takes it out of the tip's tree while it stays where it stands.
        line.GetTransform().SetParent(tipPoint->GetTransform(), Keep::LocalPose);
        line.GetTransform().SetLocalPosition(Vec3(0));
        line.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));  // facing back along the road
    }
    if (staticObjects) line.GetTransform().SetParent(staticObjects->GetTransform());
    line.SetName("FinishLine");
}

void ZembrelLevelGenerator::ConfigureRoadPiece(SceneObject& roadPiece, bool isMirrored) {
    Transform& transform = roadPiece.GetTransform();
    if (tipPoint) {
        transform.SetParent(tipPoint->GetTransform(), Keep::LocalPose);
        transform.SetLocalPosition(Vec3(0));
        transform.SetLocalEulerAngles(Vec3(0));
    }
    // Moving on to roadParent keeps the pieces side by side instead of nested, each inside the tip
    // of the one before.
    if (roadParent) transform.SetParent(roadParent->GetTransform());
    // Set after the re-parenting, because a tip inside a mirrored piece passes its flip on; the
    // final scale must come from isMirrored alone.
    transform.SetLocalScale(isMirrored ? Vec3(-1, 1, 1) : Vec3(1));
    roadPiece.SetLayerOfTree(0);
    tipPoint = roadPiece.FindChild("Tip");
}

void ZembrelLevelGenerator::Describe(Members& members) {
    members.Field("generatorScreen", generatorScreen);
    members.Field("lengthField", lengthField);
    members.Field("lengthThresholdField", lengthThresholdField);
    members.Field("rotationThresholdField", rotationThresholdField);
    members.Field("altitudeThresholdField", altitudeThresholdField);
    members.Handler("ToggleGeneratorScreen", &ZembrelLevelGenerator::ToggleGeneratorScreen);
    members.Handler("GeneratorButton", &ZembrelLevelGenerator::GeneratorButton);
}

}  // namespace dustline
