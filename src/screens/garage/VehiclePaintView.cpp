/*
 * Registers the view that holds the paint palette, and chooses, stores and applies body colours.
 * `Restore` tries the stored colour first and then the car's default, an index into the palette
 * found by name; either one reaches the body's material through `Apply`.
 */
#include "screens/garage/VehiclePaintView.h"

#include <array>
#include <string>
#include <utility>

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"

namespace dustline {
namespace {

const Registered<VehiclePaintView> kVehiclePaintView;

// Each catalogue car's first paint, by its name.
constexpr std::array<std::pair<std::string_view, int>, 5> kDefaultPaint{{
    {"Wrangler", 6},
    {"Merdeces", 11},
    {"RamFD", 4},
    {"Evo", 11},
    {"Armored", 6},
}};

// "Evo" with 'g' gives "Evog"; reading and writing must go on sharing this form.
std::string Key(std::string_view carName, char channel) { return std::string(carName) + channel; }

}  // namespace

void VehiclePaintView::Describe(Members& members) { members.Field("colorList", colorList); }

namespace CarPaint {

Ref<MeshRenderer> BodyRenderer(const SceneObject& car) {
    const Ref<SceneObject> body = car.FindChild("Body");
    return body ? body->Get<MeshRenderer>() : nullptr;
}

std::optional<Color> Saved(std::string_view carName) {
    // All three keys are checked before any is read, so a partly stored colour counts as none
    // instead of mixing in default channels.
    for (char channel : {'r', 'g', 'b'}) {
        if (!Preferences::HasKey(Key(carName, channel))) return std::nullopt;
    }
    return Color{Preferences::GetFloat(Key(carName, 'r')), Preferences::GetFloat(Key(carName, 'g')),
                 Preferences::GetFloat(Key(carName, 'b')), 1};
}

// Alpha is not stored; `Saved` returns every colour opaque.
void Save(std::string_view carName, Color color) {
    Preferences::SetFloat(Key(carName, 'r'), color.r);
    Preferences::SetFloat(Key(carName, 'g'), color.g);
    Preferences::SetFloat(Key(carName, 'b'), color.b);
}

std::optional<int> DefaultIndex(std::string_view carName) {
    for (const auto& [name, index] : kDefaultPaint) {
        // Names must match the table letter for letter, case included. An unknown car yields no
        // index rather than 0, which would be a valid palette entry.
        if (name == carName) return index;
    }
    return std::nullopt;
}

void Apply(const SceneObject& car, Color color) {
    if (Ref<MeshRenderer> body = BodyRenderer(car)) body->OwnMaterial().SetColor(kColorProperty, color);
}

void Restore(const SceneObject& car, std::string_view carName, const VehiclePaintView* palette) {
    // A stored colour needs no palette, so it is tried before the palette is checked.
    if (const std::optional<Color> saved = Saved(carName)) {
        Apply(car, *saved);
        return;
    }
    if (carName.empty() || !palette) return;
    const std::optional<int> index = DefaultIndex(carName);
    // A default of 11 needs a palette of at least 12 colours; with a shorter one the car keeps the
    // paint it has.
    if (!index || *index >= static_cast<int>(palette->colorList.size())) return;
    Apply(car, palette->colorList[*index]);
}

}  // namespace CarPaint
}  // namespace dustline
