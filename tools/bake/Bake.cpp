/*
 * Gathers the content in memory, as one map of paths to bytes for each bundle, and writes each map
 * out as a zip. Authored files go in first, then what the recipes make; drawings are then swapped
 * for pictures, and the fonts come last. Recipes and drawings run on several threads, which hand
 * over results only through slots of their own, while the maps change on the calling thread alone.
 * Digests of the inputs decide what can come from the cache. Old bundles are removed after the new
 * ones are written, and the check of the finished folder comes at the end.
 */
#include "bake/Bake.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "bake/Archive.h"
#include "bake/Check.h"
#include "bake/Digest.h"
#include "bake/Recipe.h"
#include "bake/Svg.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace dustline::bake {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kResourcesBundle = "resources";
constexpr std::string_view kLevelsBundle = "levels";

/// The fonts that the UI draws with, and where the packages that ship them keep their licences.
struct Font {
    const char* file;
    const char* licence;
};
constexpr Font kFonts[] = {
    {"Play-Bold.ttf", "/usr/share/doc/fonts-play/copyright"},
    {"DejaVuSans.ttf", "/usr/share/doc/fonts-dejavu-core/copyright"},
};

/// Files by their path inside a bundle, bundles by name; the resources are "resources".
struct Bundles {
    std::map<std::string, std::map<std::string, std::string>> files;
    std::map<std::string, std::string> makers;  // what made each file, by bundle and path

    // Creates the bundle when it is not there yet, so merely naming one is enough to have it
    // written, even without files.
    std::map<std::string, std::string>& operator[](const std::string& bundle) { return files[bundle]; }
};

/// Runs `task(i)` for i in [0, count) on a few threads; the first error raised is raised again here.
void RunSideBySide(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
    // Shared by all workers: each takes the next index and raises the counter in one atomic step,
    // so no task runs twice.
    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::mutex mutex;
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            try {
                task(i);
            } catch (...) {
                std::lock_guard lock(mutex);
                // Only the first error is kept. The worker goes on with the next index, so the
                // remaining tasks still run before the error is raised.
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> pool;
    // The calling thread is a worker too, so the pool holds one thread fewer. With 8 threads and 3
    // tasks, t takes the values 1 and 2: two threads are started and the caller makes the third.
    for (int t = 1; t < threads && std::size_t(t) < count; ++t) pool.emplace_back(work);
    work();
    // Destroying the jthreads joins them, so after this line no worker can touch `failure` and it
    // is read without the lock.
    pool.clear();
    if (failure) std::rethrow_exception(failure);
}

/// Every regular file below `folder`, by its path relative to it, with '/' between names.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> found;
    if (!fs::is_directory(folder)) return found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) found.push_back(entry.path().lexically_relative(folder).generic_string());
    }
    // Directory iteration has no set order; sorting makes the order of adding, and so the first
    // error met, the same on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// Takes one file into a bundle and notes who made it. The id has the form that SplitId reads, such
// as "items:Props/Barrel.glb", or the bare path for the resources. An id can be claimed once: a
// second maker raises an error that names both, rather than replacing the first one's bytes.
void AddTo(Bundles& bundles, const std::string& bundle, const std::string& path, std::string bytes,
           const std::string& madeBy) {
    const std::string id = bundle == kResourcesBundle ? path : bundle + ":" + path;
    auto [maker, added] = bundles.makers.emplace(id, madeBy);
    if (!added) throw Error("{}: {} is made by {} too", madeBy, id, maker->second);
    bundles[bundle][path] = std::move(bytes);
}

void CollectAuthored(const std::string& assets, Bundles& bundles) {
    for (const std::string& path : FilesBelow(assets + "/Resources"))
        AddTo(bundles, std::string(kResourcesBundle), path, Files::Read(assets + "/Resources/" + path),
              "Assets/Resources/" + path);
    for (const std::string& name : Files::List(assets + "/Bundles")) {
        const std::string folder = assets + "/Bundles/" + name;
        if (!fs::is_directory(folder)) continue;
        if (name == kResourcesBundle) throw Error("Assets/Bundles/{}: that name belongs to the resources", name);
        // An authored folder without files still gets its bundle.
        bundles[name];
        for (const std::string& path : FilesBelow(folder))
            AddTo(bundles, name, path, Files::Read(folder + "/" + path), "Assets/Bundles/" + name + "/" + path);
    }
    for (const std::string& name : Files::List(assets + "/Levels")) {
        if (name.ends_with(".json"))
            AddTo(bundles, std::string(kLevelsBundle), name, Files::Read(assets + "/Levels/" + name),
                  "Assets/Levels/" + name);
    }
}

// A recipe's cache entry: what it read and with which tool, and then the files that it made.
std::string PackFiles(const std::map<std::string, std::string>& files) {
    // Each file is its name, its length in bytes and its bytes: "a.txt" holding "hi" becomes
    // "a.txt\n2\nhi". The length lets the bytes hold line breaks of their own, but a name must not
    // contain one.
    std::string pack;
    for (const auto& [name, bytes] : files) pack += fmt::format("{}\n{}\n", name, bytes.size()) + bytes;
    return pack;
}

// Reverses PackFiles. For "a.txt\n2\nhi" the line breaks lie at 5 and 7 and the size is 2, so the
// bytes start at 8 and 10 characters are taken off the front, which leaves nothing and ends the
// loop.
std::map<std::string, std::string> UnpackFiles(std::string_view pack) {
    std::map<std::string, std::string> files;
    while (!pack.empty()) {
        std::size_t nameEnd = pack.find('\n');
        std::size_t sizeEnd = pack.find('\n', nameEnd + 1);
        if (nameEnd == std::string_view::npos || sizeEnd == std::string_view::npos) throw Error("a damaged cache");
        std::string name(pack.substr(0, nameEnd));
        std::size_t size = std::stoull(std::string(pack.substr(nameEnd + 1, sizeEnd - nameEnd - 1)));
        // Compared with what is left after the second line break, rather than by adding to `size`,
        // since a huge size could make the sum wrap round.
        if (size > pack.size() - sizeEnd - 1) throw Error("a damaged cache");
        files.emplace(std::move(name), std::string(pack.substr(sizeEnd + 1, size)));
        pack.remove_prefix(sizeEnd + 1 + size);
    }
    return files;
}

// Keeps two files for each recipe: a pack of what it made, and a JSON record with the digests of
// the tool, of each source read and of the pack. An entry counts only while all of these still
// match.
class RecipeCache {
public:
    RecipeCache(std::string folder, std::string assets, std::string tool)
        : folder_(std::move(folder)), assets_(std::move(assets)), tool_(std::move(tool)) {
        Files::CreateFolders(folder_);
    }

    /// The files that the recipe made the last time, when nothing that it depends on has changed since.
    std::optional<std::map<std::string, std::string>> Find(const std::string& recipe) const {
        try {
            const std::string meta = folder_ + "/" + recipe + ".json", pack = folder_ + "/" + recipe + ".pack";
            if (!Files::Exists(meta) || !Files::Exists(pack)) return std::nullopt;
            Json record = Json::Parse(Files::Read(meta));
            if (record["tool"].TextOr("") != tool_) return std::nullopt;
            const Json& sources = record["sources"];
            for (std::size_t i = 0; i < sources.Size(); ++i) {
                const std::string path = assets_ + "/" + sources.Keys()[i];
                // A source that has been deleted counts as changed, just like one with other
                // bytes.
                if (!Files::Exists(path) || Digest(Files::Read(path)) != sources.Items()[i].AsText())
                    return std::nullopt;
            }
            std::string bytes = Files::Read(pack);
            // Catches a pack that is damaged or does not belong to this record.
            if (Digest(bytes) != record["pack"].TextOr("")) return std::nullopt;
            return UnpackFiles(bytes);
        } catch (const std::exception&) {
            return std::nullopt;  // a cache that cannot be read is only a slower bake
        }
    }

    void Store(const std::string& recipe, const Output& output, const std::map<std::string, std::string>& files) {
        std::string pack = PackFiles(files);
        Json sources = Json::Object();
        // These paths are relative to the assets folder, because Find puts that folder in front of
        // them. Only what the output reports as read is watched for changes.
        for (const auto& [path, digest] : output.SourcesRead()) sources.Set(path, digest);
        Json record = Json::Object({{"tool", tool_}, {"pack", Digest(pack)}, {"sources", sources}});
        // The pack goes first. If the bake stops between the two writes, the old record no longer
        // fits a pack with new bytes, and Find treats the entry as missing.
        Files::Replace(folder_ + "/" + recipe + ".pack", pack);
        Files::Replace(folder_ + "/" + recipe + ".json", record.Dump());
    }

private:
    std::string folder_, assets_, tool_;
};

/// Splits "items:Props/Barrel.glb" into its bundle and its path; an id without a bundle lies in the resources.
std::pair<std::string, std::string> SplitId(const std::string& file) {
    // Only the first colon splits. An id such as ":a.png" or "items:" leaves one half empty, which
    // RunRecipes rejects.
    std::size_t colon = file.find(':');
    if (colon == std::string::npos) return {std::string(kResourcesBundle), file};
    return {file.substr(0, colon), file.substr(colon + 1)};
}

// Runs the chosen recipes, or takes their files from the cache, side by side. The results are
// merged afterwards in list order on this thread, because AddTo and the report have no lock.
void RunRecipes(const BakeOptions& options, int threads, Bundles& bundles, BakeReport& report) {
    const auto& recipes = AllRecipes();
    std::vector<std::pair<std::string, Recipe::Function>> list;
    for (const auto& [name, function] : recipes) {
        if (!options.recipes ||
            std::find(options.recipes->begin(), options.recipes->end(), name) != options.recipes->end())
            list.emplace_back(name, function);
    }
    // The tool's own bytes stand for the recipes' code: a rebuilt tool runs every recipe again.
    RecipeCache cache(options.cacheFolder + "/recipes", options.assetsFolder,
                      Digest(Files::Read(fs::read_symlink("/proc/self/exe").string())));

    std::vector<std::map<std::string, std::string>> made(list.size());
    // Not a vector<bool>: that may pack several flags into one byte, and threads that set
    // neighbouring flags would then race. Separate chars can be written at the same time.
    std::vector<char> reused(list.size(), 0);
    RunSideBySide(list.size(), threads, [&](std::size_t i) {
        const auto& [name, function] = list[i];
        if (auto files = cache.Find(name)) {
            made[i] = std::move(*files);
            reused[i] = 1;
            return;
        }
        Output output(options.assetsFolder);
        try {
            function(output);
        } catch (const std::exception& error) {
            // Raised again with the recipe's name, since the error may otherwise not tell which of
            // the parallel recipes failed.
            throw Error("recipe {}: {}", name, error.what());
        }
        // Must come before the move below, which takes the files out of the output.
        cache.Store(name, output, output.Files());
        made[i] = std::move(output.Files());
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
        (reused[i] ? report.recipesReused : report.recipesRun)++;
        for (auto& [file, bytes] : made[i]) {
            auto [bundle, path] = SplitId(file);
            if (bundle.empty() || path.empty()) throw Error("recipe {}: {} is no asset id", list[i].first, file);
            AddTo(bundles, bundle, path, std::move(bytes), "recipe " + list[i].first);
        }
    }
}

/// Turns every drawing into a picture, remembering pictures by their drawing's digest.
void RenderDrawings(const BakeOptions& options, int threads, Bundles& bundles) {
    struct Drawing {
        std::string bundle, path;
    };
    // Listed before any work starts, because the last loop erases from and adds to the very maps
    // that are walked here.
    std::vector<Drawing> drawings;
    for (auto& [bundle, files] : bundles.files) {
        for (auto& [path, bytes] : files) {
            if (path.ends_with(".svg")) drawings.push_back({bundle, path});
        }
    }
    const std::string folder = options.cacheFolder + "/drawings";
    Files::CreateFolders(folder);
    std::vector<std::string> pictures(drawings.size());
    RunSideBySide(drawings.size(), threads, [&](std::size_t i) {
        // Looked up with at(), which never inserts; the maps stay unchanged while the threads read
        // them.
        const std::string& svg = bundles.files.at(drawings[i].bundle).at(drawings[i].path);
        // The key is the drawing's content, not its path, so a drawing that is moved or renamed
        // keeps its picture.
        const std::string cached = folder + "/" + Digest(svg) + ".png";
        if (Files::Exists(cached)) {
            pictures[i] = Files::Read(cached);
            return;
        }
        const std::string name =
            drawings[i].bundle == kResourcesBundle ? drawings[i].path : drawings[i].bundle + ":" + drawings[i].path;
        pictures[i] = RenderSvg(svg, name, folder);
        Files::Replace(cached, pictures[i]);
    });
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        auto& files = bundles[drawings[i].bundle];
        files.erase(drawings[i].path);
        // Swaps the four characters of ".svg" for ".png": "Icons/Star.svg" becomes
        // "Icons/Star.png". If the bundle already has a file of that name, AddTo raises an error.
        std::string png = drawings[i].path.substr(0, drawings[i].path.size() - 4) + ".png";
        const std::string svgId =
            drawings[i].bundle == kResourcesBundle ? drawings[i].path : drawings[i].bundle + ":" + drawings[i].path;
        // The picture keeps the drawing's maker, so that a clash names the authored file or recipe
        // it came from.
        AddTo(bundles, drawings[i].bundle, png, std::move(pictures[i]), bundles.makers.at(svgId));
    }
}

// Searches the folders in the order given and returns the first regular file with exactly this
// name, at any depth. A folder that does not exist is skipped; an error is raised only when none
// has the font.
std::string FindFont(const std::vector<std::string>& folders, const std::string& file) {
    for (const std::string& folder : folders) {
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() == file) return entry.path().string();
        }
    }
    throw Error("the font {} is not installed (fonts-play and fonts-dejavu-core ship the UI's fonts)", file);
}

/// Writes only what changed, so that a bundle's time tells whether it is new.
bool WriteIfChanged(const std::string& path, const std::string& bytes) {
    if (Files::Exists(path) && Files::Read(path) == bytes) return false;
    Files::Replace(path, bytes);
    return true;
}

}  // namespace

BakeReport Bake(const BakeOptions& options) {
    BakeReport report;
    // hardware_concurrency may return 0 when it cannot tell, which the clamp turns into 1; 16
    // processors give 8 threads. A count set in the options is not capped.
    const int threads =
        options.threads > 0 ? options.threads : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const std::string& assets = options.assetsFolder;
    if (!fs::is_directory(assets)) throw Error("{}: there is no such folder of assets", assets);

    const std::string projectPath = assets + "/project.json";
    // The text is kept as read, because it is also copied unchanged into the content folder
    // further down.
    const std::string project = Files::Read(projectPath);
    std::string extension;
    try {
        extension = Json::Parse(project)["bundleExtension"].TextOr(".nimbi3d");
    } catch (const std::exception& error) {
        throw Error("Assets/project.json: {}", error.what());
    }

    Bundles bundles;
    bundles[std::string(kResourcesBundle)];
    CollectAuthored(assets, bundles);
    RunRecipes(options, threads, bundles, report);
    // Comes after the recipes, so that drawings they make are turned into pictures as well.
    RenderDrawings(options, threads, bundles);

    Files::CreateFolders(options.contentFolder);
    for (const Font& font : kFonts) {
        const std::string path = FindFont(options.fontFolders, font.file);
        AddTo(bundles, std::string(kResourcesBundle), std::string("Fonts/") + font.file, Files::Read(path), path);
        const std::string licence =
            Files::Exists(font.licence) ? Files::Read(font.licence) : "See the font's own notice.\n";
        WriteIfChanged(options.contentFolder + "/" + font.file + ".licence.txt", licence);
    }

    std::vector<std::string> bundleFiles;
    for (const auto& [name, files] : bundles.files) {
        const std::string file = name + extension;
        // Noted whether or not the file is written, since the clean-up below removes the bundles
        // that this list lacks.
        bundleFiles.push_back(file);
        if (WriteIfChanged(options.contentFolder + "/" + file, WriteArchive(files)))
            report.bundlesWritten.push_back(file);
    }
    // A bundle whose folder has gone must not linger and be loaded.
    for (const std::string& file : Files::List(options.contentFolder)) {
        // Only names with the bundle extension are considered, which leaves the project file and
        // the licences alone.
        if (file.ends_with(extension) && std::find(bundleFiles.begin(), bundleFiles.end(), file) == bundleFiles.end())
            fs::remove(options.contentFolder + "/" + file);
    }
    WriteIfChanged(options.contentFolder + "/project.json", project);
    const std::string deployment = assets + "/deployment.json";
    if (Files::Exists(deployment)) WriteIfChanged(options.contentFolder + "/deployment.json", Files::Read(deployment));

    // Opens the bundles from disk, so it has to follow all the writing and removing. It runs even
    // when no bundle has changed.
    if (options.checkContent) CheckContent(options.contentFolder, options.checkWiring);

    return report;
}

}  // namespace dustline::bake
