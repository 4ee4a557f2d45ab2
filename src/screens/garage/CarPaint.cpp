/*
 * Recolours a car's body and keeps the chosen colour in preferences. `Apply` finds the body's
 * renderer, lets `PreparePaint` arrange that the first material stands for the paint, and then
 * sets the colour on the renderer's own material. `Restore` picks a colour and hands it to
 * `Apply`, while `Save` writes the three keys that `Saved` reads.
 */
#include "screens/garage/CarPaint.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"

namespace dustline {
namespace {

// "Evo" with 'r' gives "Evor". Saving and reading both build their keys here, so changing the form
// loses touch with the colours already stored.
std::string Key(std::string_view carName, char channel) { return std::string(carName) + channel; }

}  // namespace

namespace CarPaint {

Ref<MeshRenderer> BodyRenderer(const SceneObject& car) {
    const Ref<SceneObject> body = car.FindChild("Body");
    return body ? body->Get<MeshRenderer>() : nullptr;
}

bool PreparePaint(MeshRenderer& body) {
    // Two materials are also what the split below leaves behind, so painting the same body again
    // does not split it twice.
    if (body.materials.size() >= 2) return true;
    if (!body.mesh) return false;
    const MeshData& data = body.mesh->Data();
    const std::size_t triangles = data.indices.size() / 3;
    // Colours are looked up by vertex index from here on, so there must be exactly one for each
    // position.
    if (data.colors.size() != data.positions.size() || triangles == 0) {
        // A body without painted colours takes the paint on its whole surface.
        if (body.materials.empty()) body.materials.push_back(std::make_shared<Material>());
        return true;
    }
    // The colour that most faces share, told apart from its shades, is the paint; the faces that wear it become
    // the first sub-mesh, in grey shades, so that the first material's colour paints them.
    auto hue = [](Color c) {
        // Dividing by the strongest channel removes the shade: (0.8, 0.4, 0) and (0.4, 0.2, 0)
        // both become (1, 0.5, 0). The small floor keeps black from dividing by zero.
        const float top = std::max({c.r, c.g, c.b, 1e-4f});
        return Vec3(c.r, c.g, c.b) / top;
    };
    // The first corner speaks for the whole face.
    auto faceColor = [&](std::size_t face) { return data.colors[data.indices[face * 3]]; };
    // Faces count by their area; dark and grey ones (trim, tyres, glass in shade) never count as paint.
    std::map<std::tuple<int, int, int>, float> counts;
    auto bin = [](Vec3 h) { return std::tuple<int, int, int>(int(h.x * 16), int(h.y * 16), int(h.z * 16)); };
    for (std::size_t face = 0; face < triangles; ++face) {
        const Color c = faceColor(face);
        const float top = std::max({c.r, c.g, c.b}), bottom = std::min({c.r, c.g, c.b});
        // (0.8, 0.7, 0.7) spreads by 0.1, less than a fifth of 0.8, and is passed over as grey. A
        // body with nothing but such faces leaves `counts` empty and is painted whole.
        if (top < 0.25f || top - bottom < 0.2f * top) continue;
        const Vec3 a = data.positions[data.indices[face * 3]], b = data.positions[data.indices[face * 3 + 1]],
                   d = data.positions[data.indices[face * 3 + 2]];
        // The cross product's length is twice the area, which does not matter because the sums are
        // only compared with each other.
        counts[bin(hue(c))] += glm::length(glm::cross(b - a, d - a));
    }
    if (counts.empty()) {
        if (body.materials.empty()) body.materials.push_back(std::make_shared<Material>());
        return true;
    }
    const auto dominant = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
    // The middle of the winning bin, in sixteenths: hue (1, 0.5, 0) falls in bin (16, 8, 0) and
    // gives (16.5, 8.5, 0.5).
    const Vec3 paintHue(float(std::get<0>(dominant->first)) + 0.5f, float(std::get<1>(dominant->first)) + 0.5f,
                        float(std::get<2>(dominant->first)) + 0.5f);
    // A bin's own corner lies about 0.87 from its middle, so 1.2 takes in the whole bin and a
    // margin of its neighbours. Darkness is not tested here, so a deeply shaded face of the same
    // hue still joins the paint.
    auto painted = [&](std::size_t face) { return glm::length(hue(faceColor(face)) * 16.0f - paintHue) < 1.2f; };
    float brightest = 0;
    Color base = kWhite;
    for (std::size_t face = 0; face < triangles; ++face) {
        const Color c = faceColor(face);
        if (painted(face) && std::max({c.r, c.g, c.b}) > brightest) {
            brightest = std::max({c.r, c.g, c.b});
            base = c;
        }
    }
    MeshData split = data;
    split.indices.clear();
    // A sub-mesh is one unbroken run of indices, so the painted faces are written first and the
    // others after them. With 300 painted faces out of 1000 the runs are {0, 900} and {900, 2100}.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t face = 0; face < triangles; ++face) {
            if (painted(face) != (pass == 0)) continue;
            for (int corner = 0; corner < 3; ++corner) {
                const std::uint32_t index = data.indices[face * 3 + corner];
                split.indices.push_back(index);
                if (pass == 0) {
                    // Read from `data`, not `split`: a vertex shared by several faces comes up
                    // again and would otherwise be divided twice.
                    const Color c = data.colors[index];
                    // With a brightest value of 0.8, a corner of (0.4, 0.2, 0) becomes grey 0.5,
                    // and a paint of (0.8, 0.4, 0) multiplies it back to its old colour.
                    const float shade = std::max({c.r, c.g, c.b}) / brightest;
                    split.colors[index] = {shade, shade, shade, c.a};
                }
            }
        }
        if (pass == 0) split.subMeshes = {{0, static_cast<std::uint32_t>(split.indices.size())}};
    }
    split.subMeshes.push_back(
        {split.subMeshes[0].count, static_cast<std::uint32_t>(split.indices.size()) - split.subMeshes[0].count});
    const std::shared_ptr<Material> rest =
        body.materials.empty() ? std::make_shared<Material>() : body.materials.front();
    auto paint = std::make_shared<Material>();
    paint->SetColor(kColorProperty, base.WithAlpha(1));
    body.mesh = std::make_shared<Mesh>(std::move(split));
    // The order follows the sub-meshes: paint for the first, the body's earlier material for the
    // rest.
    body.materials = {paint, rest};
    return true;
}

std::optional<Color> Saved(std::string_view carName) {
    for (char channel : {'r', 'g', 'b'}) {
        if (!Preferences::HasKey(Key(carName, channel))) return std::nullopt;
    }
    return Color{Preferences::GetFloat(Key(carName, 'r')), Preferences::GetFloat(Key(carName, 'g')),
                 Preferences::GetFloat(Key(carName, 'b')), 1};
}

void Save(std::string_view carName, Color color) {
    Preferences::SetFloat(Key(carName, 'r'), color.r);
    Preferences::SetFloat(Key(carName, 'g'), color.g);
    Preferences::SetFloat(Key(carName, 'b'), color.b);
}

void Apply(const SceneObject& car, Color color) {
    const Ref<MeshRenderer> body = BodyRenderer(car);
    // The colour is set after the preparation, which may replace the materials.
    if (body && PreparePaint(*body)) body->OwnMaterial().SetColor(kColorProperty, color);
}

void Restore(const SceneObject& car, std::string_view carName, const VehiclePaintView* palette) {
    if (carName.empty()) return;
    // Given a palette, the result of `BodyColour` alone decides here; the stored keys are read
    // directly only without one.
    const std::optional<Color> colour = palette ? BodyColour(std::string(carName), palette->colorList) : Saved(carName);
    if (colour) Apply(car, *colour);
}

}  // namespace CarPaint
}  // namespace dustline
