#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"

namespace dustline {

class Font;
class Material;
class Mesh;

/// Text in the world, facing along its object's backward axis (read by a camera that looks forward at it): glyph
/// quads drawn by a MeshRenderer on its object, which it adds if there is none.
class TextMesh final : public Component {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: the UI's font
    float characterSize = 0.5f;  // m, the font's em
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1;

    void Describe(Members& members) override;
    void OnFieldsChanged() override { Rebuild(); }

    void SetText(std::string value);
    /// Its extent in metres, in its own space.
    Vec2 Size() const { return size_; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Rebuild();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::string built_;
    Color builtColor_;
    int atlasGeneration_ = 0;
    Vec2 size_;
};

}  // namespace dustline
