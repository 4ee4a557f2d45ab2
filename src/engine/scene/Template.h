#pragma once

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

/// An object tree stored as data (see docs/assets.md), from which copies are made.
class Template final : public Asset {
public:
    static constexpr std::string_view kExtension = ".json";
    static std::shared_ptr<Template> Decode(const AssetFile& file);
    static std::shared_ptr<Template> FromJson(const Json& definition);
    ~Template() override;

    /// The root object's name: its "name", or else the file's.
    const std::string& Name() const { return name_; }
    /// The tree itself, built on first use. It is in no scene and never comes to life.
    const SceneObject& Root() const;

private:
    std::string name_;
    mutable Json definition_;
    mutable Ref<SceneObject> root_;
};

using TemplatePtr = std::shared_ptr<Template>;

inline SceneObject& Instantiate(const Template& original, Ref<Transform> parent = nullptr,
                                const Prepare& prepare = {}) {
    return Instantiate(original.Root(), parent, prepare);
}

}  // namespace dustline
