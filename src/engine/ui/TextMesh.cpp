/*
 * Turns a string into a mesh of textured quads that a MeshRenderer on the same object draws.
 * Rebuild does the work: it lays the text out in pixels, fetches glyph pictures from the shared
 * atlas and scales the quads to metres. The state it last built from is kept, so that the late
 * update can rebuild when the text, the colour or the atlas has changed.
 */
#include "engine/ui/TextMesh.h"

#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"

namespace dustline {
namespace {

const Registered<TextMesh> kTextMesh;

constexpr int kPixelsPerEm = 64;  // how large its glyphs are rendered into the atlas

}  // namespace

void TextMesh::Describe(Members& members) {
    members.Field("text", text);
    members.Field("font", font);
    members.Field("characterSize", characterSize);
    members.Field("color", color);
    members.Field("anchor", anchor);
    members.Field("lineSpacing", lineSpacing);
}

void TextMesh::SetText(std::string value) {
    text = std::move(value);
    Rebuild();
}

void TextMesh::OnCreate() {
    material_ = Material::FromJson(Json::Object({{"shader", "Text"}}));
    material_->SetTexture("_MainTex", GlyphAtlas::Picture());
    mesh_ = std::make_shared<Mesh>();
    Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (!renderer) renderer = Owner().Add<MeshRenderer>();
    renderer->mesh = mesh_;
    renderer->materials = {material_};
    renderer->castShadows = false;
    Rebuild();
}

void TextMesh::OnLateUpdate() {
    // Compares just these three: a font, size, anchor or spacing assigned directly shows after the
    // next Rebuild.
    if (text != built_ || !(color == builtColor_) || atlasGeneration_ != GlyphAtlas::Generation()) Rebuild();
}

void TextMesh::Rebuild() {
    // Before OnCreate there is no mesh, so SetText just stores the text and OnCreate builds it.
    if (!mesh_) return;
    built_ = text;
    builtColor_ = color;
    // Read before any glyph is fetched: if the fetches below make the atlas start afresh, the
    // numbers differ and the next late update rebuilds.
    atlasGeneration_ = GlyphAtlas::Generation();
    const Font& used = font ? *font : *Font::Default();
    const TextBlock block = LayOutText(text, {&used, static_cast<float>(kPixelsPerEm), lineSpacing, 0});
    const float metres = characterSize / kPixelsPerEm;
    const Vec2 size = block.Size();
    size_ = size * metres;
    // The anchor's point of the block goes to the object's origin.
    const int index = static_cast<int>(anchor);
    // From the block's lower left corner, y up: UpperLeft (0) gives (0, 1), MiddleCenter (4) gives
    // (0.5, 0.5), LowerRight (8) gives (1, 0).
    const Vec2 share(static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(index / 3) * 0.5f);
    const Vec2 origin = -share * size;

    MeshData data;
    for (const PlacedGlyph& glyph : block.glyphs) {
        const AtlasGlyph picture = GlyphAtlas::Get(*glyph.font, glyph.index, kPixelsPerEm);
        if (picture.box.Size().x <= 0) continue;
        // The layout counts y down from the top and the mesh counts it up from the bottom, hence
        // the subtraction.
        const Vec2 pen(block.LineStart(glyph.line, size.x, anchor) + glyph.pen.x, size.y - glyph.pen.y);
        const Vec2 low = (origin + pen + picture.box.min) * metres;
        const Vec2 high = (origin + pen + picture.box.max) * metres;
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        const Vec2 corners[4] = {low, {low.x, high.y}, high, {high.x, low.y}};
        const Vec2 uvs[4] = {
            picture.uv.min, {picture.uv.min.x, picture.uv.max.y}, picture.uv.max, {picture.uv.max.x, picture.uv.min.y}};
        for (int i = 0; i < 4; ++i) {
            data.positions.push_back(Vec3(corners[i], 0));
            data.normals.push_back(-kForward);
            data.uvs.push_back(uvs[i]);
            data.colors.push_back(color);
        }
        // Two triangles share the diagonal from low to high; the second quad, with first = 4, gets
        // 4, 5, 6 and 4, 6, 7.
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) data.indices.push_back(first + corner);
    }
    mesh_->SetData(std::move(data));
}

}  // namespace dustline
