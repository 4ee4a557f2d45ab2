/*
 * Turns level records into JSON text and files, and back. Writing runs from WriteLevelFile through
 * ToJson and WriteCommon, reading from ReadLevelFile through ParseLevelData and ReadCommon, so the
 * fields that both kinds of piece share are handled once in each direction. Every float passes
 * through Finite on either path. The keys are spelled out separately for writing and reading, so a
 * renamed or added field has to change in both. The name check stands apart: neither path calls
 * it.
 */
#include "level/record/LevelData.h"

#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace dustline {
namespace {

// JSON has no notation for NaN or infinity, so such a value must stop the write. On reading, a
// number like 1e39 is too large for a 32-bit float and is refused here too.
float Finite(float value, std::string_view field) {
    if (!std::isfinite(value)) throw Error("{} is not a finite number", field);
    return value;
}

Json VectorJson(Vec3 v, std::string_view field) {
    Json out = Json::Object();
    out.Set("x", Finite(v.x, field));
    out.Set("y", Finite(v.y, field));
    out.Set("z", Finite(v.z, field));
    return out;
}

Json RotationJson(Quat q, std::string_view field) {
    Json out = VectorJson(Vec3(q.x, q.y, q.z), field);
    out.Set("w", Finite(q.w, field));
    return out;
}

void WriteCommon(Json& out, const EnvironmentPieces& piece) {
    out.Set("pieceName", piece.pieceName);
    out.Set("parentName", piece.parentName);
    out.Set("parentPosition", VectorJson(piece.parentPosition, "parentPosition"));
    out.Set("pieceLocalPosition", VectorJson(piece.pieceLocalPosition, "pieceLocalPosition"));
    out.Set("pieceLocalRotation", RotationJson(piece.pieceLocalRotation, "pieceLocalRotation"));
    out.Set("localScale", VectorJson(piece.localScale, "localScale"));
}

float ReadFloat(const Json& value, float fallback, std::string_view field) {
    if (value.IsNull()) return fallback;
    return Finite(value.AsFloat(), field);
}

// The fallback stands in only for a vector that is absent as a whole. In one that is present, each
// missing component reads as 0: {"x": 2} gives (2, 0, 0).
Vec3 ReadVector(const Json& value, Vec3 fallback, std::string_view field) {
    if (value.IsNull()) return fallback;
    if (!value.IsObject()) throw Error("{} is not an object of x, y and z", field);
    return {ReadFloat(value["x"], 0, field), ReadFloat(value["y"], 0, field), ReadFloat(value["z"], 0, field)};
}

// An absent rotation is the identity. The constructor takes w first, although the text holds it
// last.
Quat ReadRotation(const Json& value, std::string_view field) {
    if (value.IsNull()) return Quat(1, 0, 0, 0);
    if (!value.IsObject()) throw Error("{} is not an object of x, y, z and w", field);
    return Quat(ReadFloat(value["w"], 0, field), ReadFloat(value["x"], 0, field), ReadFloat(value["y"], 0, field),
                ReadFloat(value["z"], 0, field));
}

std::string ReadText(const Json& value) { return value.IsNull() ? std::string() : value.AsText(); }

void ReadCommon(const Json& in, EnvironmentPieces& piece) {
    if (!in.IsObject()) throw Error("an entry is not an object");
    piece.pieceName = ReadText(in["pieceName"]);
    piece.parentName = ReadText(in["parentName"]);
    piece.parentPosition = ReadVector(in["parentPosition"], Vec3(0), "parentPosition");
    piece.pieceLocalPosition = ReadVector(in["pieceLocalPosition"], Vec3(0), "pieceLocalPosition");
    piece.pieceLocalRotation = ReadRotation(in["pieceLocalRotation"], "pieceLocalRotation");
    // An absent scale reads as zero, as any absent vector does.
    piece.localScale = ReadVector(in["localScale"], Vec3(0), "localScale");
}

// The result refers either to one shared empty list or into `value`, so `value` must outlive it.
const std::vector<Json>& ReadList(const Json& value, std::string_view field) {
    static const std::vector<Json> kNone;
    if (value.IsNull()) return kNone;
    if (!value.IsArray()) throw Error("{} is not a list", field);
    return value.Items();
}

}  // namespace

std::string ToJson(const LevelData& record) {
    Json out = Json::Object();
    out.Set("levelName", record.levelName);
    // The list is filled in place, through a reference into `out`. It is not used again once the
    // next key is set, so it does not matter whether adding a key moves the earlier members.
    Json& level = out.Set("levelPieces", Json::Array()).Member("levelPieces");
    for (const LevelPieces& piece : record.levelPieces) {
        Json entry = Json::Object();
        WriteCommon(entry, piece);
        entry.Set("isNewPivot", piece.isNewPivot);
        entry.Set("lightIntensity", Finite(piece.lightIntensity, "lightIntensity"));
        level.Push(std::move(entry));
    }
    Json& environment = out.Set("environmentPieces", Json::Array()).Member("environmentPieces");
    for (const EnvironmentPieces& piece : record.environmentPieces) {
        Json entry = Json::Object();
        WriteCommon(entry, piece);
        environment.Push(std::move(entry));
    }
    return out.Dump();
}

// Errors gain their context on the way out: a bad scale in the third piece reads "<source> is no
// level record: levelPieces[2]: localScale is not a finite number".
LevelData ParseLevelData(std::string_view text, std::string_view source) {
    try {
        const Json in = Json::Parse(text);
        if (!in.IsObject()) throw Error("it is not an object");
        LevelData record;
        record.levelName = ReadText(in["levelName"]);
        const std::vector<Json>& level = ReadList(in["levelPieces"], "levelPieces");
        const std::vector<Json>& environment = ReadList(in["environmentPieces"], "environmentPieces");
        for (std::size_t i = 0; i < level.size(); ++i) {
            try {
                // The entry is appended before it is read. If reading fails, the exception
                // discards the whole record, so no caller sees a half-filled piece.
                LevelPieces& piece = record.levelPieces.emplace_back();
                ReadCommon(level[i], piece);
                piece.isNewPivot = level[i]["isNewPivot"].BoolOr(false);
                piece.lightIntensity = ReadFloat(level[i]["lightIntensity"], 0, "lightIntensity");
            } catch (const std::exception& error) {
                throw Error("levelPieces[{}]: {}", i, error.what());
            }
        }
        for (std::size_t i = 0; i < environment.size(); ++i) {
            try {
                ReadCommon(environment[i], record.environmentPieces.emplace_back());
            } catch (const std::exception& error) {
                throw Error("environmentPieces[{}]: {}", i, error.what());
            }
        }
        return record;
    } catch (const std::exception& error) {
        throw Error("{} is no level record: {}", source, error.what());
    }
}

// The whole text exists before the file is touched, so a number that cannot be written leaves the
// old file alone. Errors from the replacement itself pass through without the added prefix.
void WriteLevelFile(const std::string& path, const LevelData& record) {
    std::string text;
    try {
        text = ToJson(record);
    } catch (const std::exception& error) {
        throw Error("{} is not written: {}", path, error.what());
    }
    Files::Replace(path, text);
}

LevelData ReadLevelFile(const std::string& path) { return ParseLevelData(Files::Read(path), path); }

// Plain ASCII ranges keep the answer independent of the locale, and the bytes of an accented UTF-8
// letter fail. Dots and slashes fail as well, so an accepted name cannot lead into another folder:
// "Env-2_b" passes, "../x" does not.
bool IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-') return false;
    }
    return true;
}

void CheckSafeName(std::string_view name, std::string_view what) {
    if (!IsSafeName(name)) throw Error("{} \"{}\" may hold only letters, digits, \"_\" and \"-\"", what, name);
}

}  // namespace dustline
