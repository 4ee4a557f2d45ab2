/*
 * Keeps the record of bought colours in memory and turns it into JSON and back. Loading goes from
 * the preferences through the parser, saving goes the opposite way and replaces the whole record.
 * The two lists run in parallel, so they have to grow together and be read together.
 */
#include "screens/paint_shop/CarPaintInfo.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace dustline {

bool CarPaintInfo::Owns(Color color) const {
    return std::find(purchasedColors.begin(), purchasedColors.end(), color) != purchasedColors.end();
}

// Appends to both lists at once, so that entry i of one belongs to entry i of the other.
// Duplicates are not filtered here; the caller asks `Owns` first.
void CarPaintInfo::Add(Color color, int index) {
    purchasedColors.push_back({color.r, color.g, color.b, 1});
    purchasedIndexes.push_back(index);
}

std::string CarPaintInfo::ToJson() const {
    Json colors = Json::Array();
    for (const Color& color : purchasedColors) {
        colors.Push(Json::Object({{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}));
    }
    Json indexes = Json::Array();
    for (int index : purchasedIndexes) indexes.Push(index);
    return Json::Object({{"purchasedColors", std::move(colors)}, {"purchasedIndexes", std::move(indexes)}}).Dump();
}

// It is all or nothing: two colours with one index give an empty record, not a shortened one. The
// length check throws so that it ends in the same warning as a parsing error.
CarPaintInfo CarPaintInfo::FromJson(std::string_view text, std::string_view key) {
    try {
        const Json record = Json::Parse(text);
        CarPaintInfo info;
        for (const Json& color : record["purchasedColors"].Items()) {
            info.purchasedColors.push_back(
                {color["r"].AsFloat(), color["g"].AsFloat(), color["b"].AsFloat(), color["a"].AsFloat()});
        }
        for (const Json& index : record["purchasedIndexes"].Items()) info.purchasedIndexes.push_back(index.AsInt());
        if (info.purchasedColors.size() != info.purchasedIndexes.size())
            throw std::runtime_error("its colours and their places differ in number");
        return info;
    } catch (const std::exception& error) {
        Log::Warning("The bought colours under '{}' cannot be read, so none count as bought: {}", key, error.what());
        return {};
    }
}

CarPaintInfo CarPaintInfo::Load(std::string_view carName) {
    // A car without a record returns here, so having bought nothing does not log the warning meant
    // for unreadable text.
    if (!Preferences::HasKey(carName)) return {};
    return FromJson(Preferences::GetString(carName), carName);
}

void CarPaintInfo::Save(std::string_view carName) const { Preferences::SetString(carName, ToJson()); }

}  // namespace dustline
