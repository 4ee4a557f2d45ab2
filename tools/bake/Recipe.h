#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/geometry/Mesh.h"

namespace dustline::bake {

/// Takes what a recipe makes. Ids are the game's asset ids: "items:Props/Barrel", or "Sounds/Click" for a resource.
class Output {
public:
    explicit Output(std::string sourceFolder) : sourceFolder_(std::move(sourceFolder)) {}

    void AddMesh(std::string_view id, const MeshData& mesh);
    /// Rows from the top.
    void AddPicture(std::string_view id, int width, int height, std::span<const Color> pixels);
    /// Becomes a picture of the drawing's own width and height.
    void AddSvg(std::string_view id, std::string svg);
    /// Mono, -1 to 1.
    void AddSound(std::string_view id, std::span<const float> samples, int sampleRate = 44100);
    /// A template, or with its extension a scene, material, clip or list.
    void AddJson(std::string_view id, const Json& value, std::string_view extension = ".json");
    /// By its id with the extension. Adding a file twice raises an error.
    void AddFile(std::string file, std::string bytes);

    /// An authored file, by its path under Assets/. Tuning that only recipes read lies in Assets/Recipes/.
    std::string ReadSource(std::string_view path) const;
    Json ReadJson(std::string_view path) const;

    std::map<std::string, std::string>& Files() { return files_; }
    /// The authored files read so far, by path, with a digest of their bytes: an unchanged recipe that reads
    /// unchanged files makes the same files again.
    const std::map<std::string, std::string>& SourcesRead() const { return sourcesRead_; }

private:
    std::string sourceFolder_;
    std::map<std::string, std::string> files_;
    mutable std::map<std::string, std::string> sourcesRead_;
};

/// Registers a recipe. In its source file: `const Recipe kCoins("coins", BakeCoins);`
/// Recipes run side by side, and must give the same bytes every time.
struct Recipe {
    using Function = void (*)(Output&);
    Recipe(std::string_view name, Function function);
};

const std::map<std::string, Recipe::Function>& AllRecipes();

}  // namespace dustline::bake
