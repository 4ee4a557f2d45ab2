#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace dustline {

enum class BlendMode { Opaque, Alpha, Additive };

/// One of the renderer's built-in ways to draw a surface. All are compiled when the renderer starts.
///  - Standard: lit by the sun and the sky, with vertex colours, a picture, fog and shadows.
///  - Unlit: colour × vertex colour × picture, with fog.
///  - Transparent: Standard, blended by alpha and drawn after the opaque world, farthest first.
///  - Sprite, Particle: unlit and alpha-blended; Particle is additive when its "_Additive" float is 1.
///  - Text: unlit, the picture's alpha as coverage.
///  - Sky: the gradient behind everything; a material of it is never needed.
class Shader {
public:
    /// Null for an unknown name.
    static const Shader* Find(std::string_view name);
    /// Raises an error that lists the names there are.
    static const Shader& Named(std::string_view name);
    static const Shader& Standard() { return Named("Standard"); }
    static std::vector<std::string_view> Names();

    std::string_view Name() const { return name_; }
    /// The renderer's index for its program.
    int Index() const { return index_; }
    BlendMode Blend() const { return blend_; }
    bool Lit() const { return lit_; }
    /// Drawn in this order: opaque (2000), then transparent (3000) from far to near.
    int Queue() const { return queue_; }
    bool WritesDepth() const { return blend_ == BlendMode::Opaque; }

    Shader(std::string_view name, int index, BlendMode blend, bool lit, int queue)
        : name_(name), index_(index), blend_(blend), lit_(lit), queue_(queue) {}

private:
    std::string_view name_;
    int index_;
    BlendMode blend_;
    bool lit_;
    int queue_;
};

/// How a surface looks: a shader and named properties. The built-in shaders read "_MainColor" (a colour, white),
/// "_MainTex" (a picture, white, with an offset and scale of its coordinates) and "_Alpha" (a float, 1, multiplies
/// the opacity). Others are kept for the game to read.
///
/// As a file, "*.material.json": {"shader": "Standard", "_MainColor": "#c08040", "_MainTex": "Textures/Rock",
/// "_MainTexOffset": [0, 0], "_MainTexScale": [1, 1], "_Alpha": 1}. A string names a picture, a colour
/// ("#rrggbb") or a number is itself; an array of three or four numbers is a colour when the name ends in "Color",
/// else a vector.
///
/// A material is shared by everything that uses it: copy it for a change that concerns one object alone.
class Material final : public Asset {
public:
    static constexpr std::string_view kExtension = ".material.json";
    /// Raises an error that names the file for bad JSON, an unknown shader or a missing picture.
    static std::shared_ptr<Material> Decode(const AssetFile& file);
    static std::shared_ptr<Material> FromJson(const Json& definition);

    explicit Material(const Shader& shader = Shader::Standard());
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    /// A new material with the same shader and properties, for one object's own changes.
    std::shared_ptr<Material> Copy() const;

    const Shader& GetShader() const { return *shader_; }
    void SetShader(const Shader& shader);

    bool Has(std::string_view name) const;
    /// A property that the material lacks reads as white, 0, a zero vector or no picture.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    Vec2 GetTextureOffset(std::string_view name) const;
    Vec2 GetTextureScale(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTextureOffset(std::string_view name, Vec2 offset);
    void SetTextureScale(std::string_view name, Vec2 scale);

    // The properties that the built-in shaders read, kept at hand for drawing.
    Color MainColor() const { return mainColor_; }
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    Vec4 MainTextureTransform() const { return mainTextureTransform_; }  // offset x, y, scale x, y
    float Alpha() const { return alpha_; }
    /// Changes with every property change.
    std::uint32_t Revision() const { return revision_; }

private:
    enum class Kind { Color, Float, Vector, Texture };
    struct Property {
        std::string name;
        Kind kind;
        Vec4 value;                        // a colour, a float in x, or a vector
        std::shared_ptr<Texture> texture;  // with its offset in value.xy and scale in value.zw
    };

    const Property* FindProperty(std::string_view name, Kind kind) const;
    Property& Touch(std::string_view name, Kind kind, Vec4 initial);
    void Refresh();

    const Shader* shader_;
    std::vector<Property> properties_;
    Color mainColor_;
    std::shared_ptr<Texture> mainTexture_;
    Vec4 mainTextureTransform_{0, 0, 1, 1};
    float alpha_ = 1;
    std::uint32_t revision_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace dustline
