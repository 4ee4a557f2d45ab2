/*
 * Keeps the fixed table of shaders and the named properties of materials, read from JSON or set in
 * code. Property setters go through Touch, which finds or adds the property, and then Refresh,
 * which copies the values used for drawing into plain members and raises the revision. Getters
 * look properties up by name and fall back to a default. A material holds a bare pointer to its
 * shader, which works because the table is never destroyed before the program ends.
 */
#include "engine/render/Material.h"

#include <array>

#include "engine/core/Log.h"

namespace dustline {
namespace {

constexpr std::string_view kMainColor = "_MainColor";
constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::string_view kAlpha = "_Alpha";

const std::array<Shader, 7>& AllShaders() {
    // Built on the first call, so it can be used while other globals are still being set up. Each
    // index equals the entry's place in the table.
    static const std::array<Shader, 7> shaders{{
        {"Standard", 0, BlendMode::Opaque, true, 2000},
        {"Unlit", 1, BlendMode::Opaque, false, 2000},
        {"Transparent", 2, BlendMode::Alpha, true, 3000},
        {"Sprite", 3, BlendMode::Alpha, false, 3000},
        {"Particle", 4, BlendMode::Alpha, false, 3000},
        {"Text", 5, BlendMode::Alpha, false, 3000},
        {"Sky", 6, BlendMode::Opaque, false, 1000},
    }};
    return shaders;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size is compared first because the subtraction would wrap around for a shorter text and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : AllShaders()) {
        if (shader.Name() == name) return &shader;
    }
    return nullptr;
}

const Shader& Shader::Named(std::string_view name) {
    if (const Shader* shader = Find(name)) return *shader;
    std::string names;
    for (std::string_view known : Names()) names += names.empty() ? std::string(known) : ", " + std::string(known);
    throw Error("there is no shader \"{}\"; there are {}", name, names);
}

std::vector<std::string_view> Shader::Names() {
    std::vector<std::string_view> names;
    for (const Shader& shader : AllShaders()) names.push_back(shader.Name());
    return names;
}

Material::Material(const Shader& shader) : shader_(&shader) {}

// Properties are copied but pictures are shared, so a change to a picture's pixels shows in both
// materials.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->SetAssetId(AssetId());
    return copy;
}

std::shared_ptr<Material> Material::FromJson(const Json& definition) {
    if (!definition.IsObject()) throw Error("a material is a JSON object, not {}", definition.Dump());
    auto material = std::make_shared<Material>(Shader::Named(definition["shader"].TextOr("Standard")));
    for (std::size_t i = 0; i < definition.Size(); ++i) {
        const std::string& name = definition.Keys()[i];
        const Json& value = definition.Items()[i];
        if (name == "shader") continue;
        // Tested before the other arrays, so that "_MainTexOffset": [0.5, 0] sets the offset of
        // "_MainTex". A single number under a name ending in "Scale" fails this test and becomes
        // an ordinary float.
        const bool pictureCoordinates = value.IsArray() && value.Size() == 2;
        if (pictureCoordinates && EndsWith(name, "Offset")) {
            // 6 is the length of "Offset", and the 5 below that of "Scale"; what remains is the
            // picture's name.
            material->SetTextureOffset(std::string_view(name).substr(0, name.size() - 6), value.AsVec2());
        } else if (pictureCoordinates && EndsWith(name, "Scale")) {
            material->SetTextureScale(std::string_view(name).substr(0, name.size() - 5), value.AsVec2());
        } else if (value.IsNumber()) {
            material->SetFloat(name, value.AsFloat());
        } else if (value.IsBool()) {
            material->SetFloat(name, value.AsBool() ? 1.0f : 0.0f);
        } else if ((value.IsText() && value.AsText().starts_with('#')) ||
                   (value.IsArray() && EndsWith(name, "Color"))) {
            material->SetColor(name, value.AsColor());
        } else if (value.IsText()) {
            material->SetTexture(name, Assets::Load<Texture>(value.AsText()));
        } else if (value.IsNull()) {
            // The property exists afterwards, without a picture, so Has reports it.
            material->SetTexture(name, nullptr);
        } else if (value.IsArray()) {
            material->SetVector(name, value.AsVec4());
        } else {
            throw Error("the material property \"{}\" cannot be {}", name, value.Dump());
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Decode(const AssetFile& file) {
    try {
        auto material = FromJson(Json::Parse(file.bytes));
        material->SetAssetId(file.id);
        return material;
    } catch (const std::exception& error) {
        throw Error("{}{}: {}", file.id, kExtension, error.what());
    }
}

void Material::SetShader(const Shader& shader) {
    shader_ = &shader;
    ++revision_;
}

// Pictures and values are kept apart, so one name can hold both. Colours, floats and vectors share
// one slot: after SetColor with red 0.5, GetFloat of that name returns 0.5.
const Material::Property* Material::FindProperty(std::string_view name, Kind kind) const {
    const bool picture = kind == Kind::Texture;
    for (const Property& property : properties_) {
        if (property.name == name && (property.kind == Kind::Texture) == picture) return &property;
    }
    return nullptr;
}

// `initial` applies only to a new property; an existing one keeps its value, and a value slot
// takes the kind of its latest setter. The reference points into the vector, so use it before
// another property is added.
Material::Property& Material::Touch(std::string_view name, Kind kind, Vec4 initial) {
    if (const Property* found = FindProperty(name, kind)) {
        auto& property = const_cast<Property&>(*found);
        if (kind != Kind::Texture) property.kind = kind;
        return property;
    }
    return properties_.emplace_back(Property{std::string(name), kind, initial, nullptr});
}

bool Material::Has(std::string_view name) const {
    for (const Property& property : properties_) {
        if (property.name == name) return true;
    }
    return false;
}

Color Material::GetColor(std::string_view name) const {
    const Property* property = FindProperty(name, Kind::Color);
    return property ? Color{property->value.x, property->value.y, property->value.z, property->value.w} : kWhite;
}

float Material::GetFloat(std::string_view name) const {
    const Property* property = FindProperty(name, Kind::Float);
    return property ? property->value.x : 0.0f;
}

Vec4 Material::GetVector(std::string_view name) const {
    const Property* property = FindProperty(name, Kind::Vector);
    return property ? property->value : Vec4(0);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* property = FindProperty(name, Kind::Texture);
    return property ? property->texture : nullptr;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const Property* property = FindProperty(name, Kind::Texture);
    return property ? Vec2(property->value.x, property->value.y) : Vec2(0);
}

// Defaults to 1, not 0, which would shrink the coordinates to a single point of the picture.
Vec2 Material::GetTextureScale(std::string_view name) const {
    const Property* property = FindProperty(name, Kind::Texture);
    return property ? Vec2(property->value.z, property->value.w) : Vec2(1);
}

void Material::SetColor(std::string_view name, Color value) {
    Touch(name, Kind::Color, {}).value = {value.r, value.g, value.b, value.a};
    Refresh();
}

void Material::SetFloat(std::string_view name, float value) {
    Touch(name, Kind::Float, {}).value = Vec4(value, 0, 0, 0);
    Refresh();
}

void Material::SetVector(std::string_view name, Vec4 value) {
    Touch(name, Kind::Vector, {}).value = value;
    Refresh();
}

// Leaves an offset or scale set earlier as it is, so the picture and its coordinates may come in
// any order in a file.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Touch(name, Kind::Texture, {0, 0, 1, 1}).texture = std::move(texture);
    Refresh();
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    Property& property = Touch(name, Kind::Texture, {0, 0, 1, 1});
    property.value.x = offset.x;
    property.value.y = offset.y;
    Refresh();
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    Property& property = Touch(name, Kind::Texture, {0, 0, 1, 1});
    property.value.z = scale.x;
    property.value.w = scale.y;
    Refresh();
}

// Must follow every property change, or drawing would go on with the old copies.
void Material::Refresh() {
    mainColor_ = GetColor(kMainColor);
    const Property* picture = FindProperty(kMainTexture, Kind::Texture);
    mainTexture_ = picture ? picture->texture : nullptr;
    mainTextureTransform_ = picture ? picture->value : Vec4(0, 0, 1, 1);
    // GetFloat returns 0 for a missing property, which would make the surface invisible, hence the
    // separate default.
    alpha_ = Has(kAlpha) ? GetFloat(kAlpha) : 1.0f;
    ++revision_;
}

}  // namespace dustline
