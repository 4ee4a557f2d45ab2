/*
 * Feeds arbitrary bytes to the game's parsers and checks what comes out. Each Read function runs
 * its parser inside Refusable, which swallows a proper refusal and turns any other exception into
 * Broken; Require raises Broken directly when a result fails a check. Broken is let through to the
 * caller, so a normal return means that the input was either accepted and checked or properly
 * refused. Readers() ties the functions to their names and size caps, and Find() looks them up for
 * the fuzzer's entry.
 */
#include "Readers.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Bundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Font.h"
#include "frame/level/LevelModel.h"
#include "frame/player/PlayerModel.h"
#include "frame/vehicle/VehicleModel.h"
#include "level/record/LevelData.h"
#include "platform/remote_config/RemoteConfigClient.h"
#include "services/back_end/AbstractBackEndService.h"
#include "services/in_house_ad/InHouseAdService.h"

namespace dustline::Fuzz {
namespace {

/// Raised when a reader breaks its promise; the fuzzer's entry turns it into a crash.
struct Broken : std::logic_error {
    using std::logic_error::logic_error;
};

// Throws Broken rather than Error, so that a failed check inside Refusable cannot pass for a
// refusal.
void Require(bool holds, std::string_view what) {
    if (!holds) throw Broken(std::string(what));
}

/// Runs a read; a refusal must be one of ours and name the source when `named`.
template <class Read>
void Refusable(Read&& read, bool named = true) {
    // The order of the handlers matters: Broken is a std::exception too, so without its own
    // handler in front it would be reported as a refusal of a foreign kind.
    try {
        read();
    } catch (const Broken&) {
        throw;
    } catch (const Error& error) {
        // With `named` set, "fuzzed-input: bad number" is accepted as a refusal, while "bad
        // number" alone raises Broken.
        if (named && std::string_view(error.what()).find(kSource) == std::string_view::npos)
            throw Broken(std::string("a refusal that does not name the source: ") + error.what());
    } catch (const std::exception& error) {
        throw Broken(std::string("a refusal of a foreign kind: ") + error.what());
    }
}

void ReadPreferences(std::string_view bytes) {
    // As the preferences store reads its file: one JSON object, which then writes and reads back as itself.
    Refusable(
        [&] {
            const Json read = Json::Parse(bytes);
            // Valid JSON of another type, such as a bare 5, counts as read and gets no further
            // checks.
            if (!read.IsObject()) return;
            const Json again = Json::Parse(read.Pretty());
            // The keys are compared on their own as well, so the check does not rest on how ==
            // treats them.
            Require(again == read && again.Keys() == read.Keys(), "the preferences do not read back as written");
            Require(Json::Parse(read.Dump()) == read, "the compact preferences do not read back as written");
        },
        false);
}

void ReadSave(std::string_view bytes) {
    // The save is the record's object stream, kept in the preferences as Base64 text.
    Refusable(
        [&] {
            const ObjectGraph graph = AbstractBackEndService::FromByteArray(bytes, PlayerModel::Classes());
            const std::unique_ptr<PlayerModel> record = PlayerModel::FromGraph(graph);
            // A null record is a fault here, not a refusal: FromGraph has to throw if it cannot
            // read the graph.
            Require(record != nullptr, "a save read as no record");
            const std::string written = AbstractBackEndService::ToByteArray(*record);
            const std::unique_ptr<PlayerModel> again =
                PlayerModel::FromGraph(AbstractBackEndService::FromByteArray(written, PlayerModel::Classes()));
            // The two written forms are compared, not the input with the first of them, since the
            // input may spell the same record differently from the writer.
            Require(AbstractBackEndService::ToByteArray(*again) == written, "a save does not read back as written");
        },
        false);
    // Runs on the same raw bytes, whatever became of them above. An empty optional is the refusal
    // here. The decoded bytes are compared, not the text, as two texts may decode alike.
    if (std::optional<std::string> decoded = DecodeBase64(bytes))
        Require(DecodeBase64(EncodeBase64(*decoded)) == decoded, "Base64 does not read back as written");
}

void ReadLevelRecord(std::string_view bytes) {
    Refusable([&] {
        const LevelData record = ParseLevelData(bytes, kSource);
        // The first writing brings the input into the writer's own form; from there, reading and
        // writing again must change nothing.
        const std::string written = ToJson(record);
        Require(ToJson(ParseLevelData(written, kSource)) == written, "a level record does not read back as written");
    });
}

void ReadCatalogue(std::string_view bytes) {
    Refusable([&] {
        VehicleModel model;
        ParseVehicleCatalogue(bytes, kSource, model);
        for (const std::shared_ptr<VehicleVo>& car : model.Vehicles()) Require(car != nullptr, "an empty car");
    });
}

void ReadLevelList(std::string_view bytes) {
    Refusable([&] {
        LevelList list;
        ParseLevelList(bytes, kSource, list);
        for (const std::shared_ptr<LevelVo>& level : list) Require(level != nullptr, "an empty level");
    });
}

void ReadAdList(std::string_view bytes) {
    // Any counter is the list's to choose: one below 1 shows no advert.
    Refusable([&] { (void)InHouseAdService::ReadList(bytes, kSource); });
}

void ReadRemoteValues(std::string_view bytes) {
    // The answer's own errors say nothing of the address: the client adds it.
    Refusable(
        [&] {
            for (const auto& [key, stored] : RemoteConfigClient::ReadValues(bytes)) {
                // Each value is read as all three types, whatever it holds, so a conversion may
                // refuse with an Error but not with another exception.
                const RemoteValue value(stored);
                (void)value.LongValue();
                (void)value.DoubleValue();
                (void)value.StringValue();
            }
        },
        false);
}

/// The kinds of file that a bundle holds, by the first byte of the input.
const AssetKind kKinds[] = {AssetKind::Of<Texture>(),  AssetKind::Of<Mesh>(),          AssetKind::Of<AudioClip>(),
                            AssetKind::Of<Material>(), AssetKind::Of<AnimationClip>(), AssetKind::Of<Template>(),
                            AssetKind::Of<Font>()};

/// The kind of a file in a bundle, by the longest extension that it ends with.
const AssetKind* KindOf(std::string_view file) {
    const AssetKind* found = nullptr;
    for (const AssetKind& kind : kKinds) {
        // The longest match wins whatever the order of kKinds: if extensions of 5 and 9 characters
        // both fit, the one of 9 is taken. Equal lengths keep the earlier kind.
        if (file.ends_with(kind.extension) && (!found || kind.extension.size() > found->extension.size()))
            found = &kind;
    }
    return found;
}

void ReadBundle(std::string_view bytes) {
    // The path holds kSource, so an error that quotes the path also passes Refusable's check on
    // the name. Every input overwrites the same file.
    const std::string path = Application::DataFolder() + "/" + std::string(kSource) + ".nimbi3d";
    Files::Replace(path, bytes);
    Refusable([&] {
        const std::shared_ptr<Bundle> bundle = Bundle::Open(path);
        // Unloads the bundle on every way out, including a Broken thrown from the loop. It is
        // declared after `bundle`, so it is destroyed first and its reference is still good.
        struct Unloading {
            Bundle& bundle;
            ~Unloading() { bundle.Unload(); }
        } unloading{*bundle};
        for (const std::string& file : bundle->Files()) {
            // A Refusable for each file: one refused file does not keep the later ones from being
            // tried.
            Refusable([&] {
                (void)bundle->Read(file);
                // Load is given the name without its extension: 20 characters with an extension of
                // 5 become the first 15. A file of no known kind is only read.
                if (const AssetKind* kind = KindOf(file))
                    (void)bundle->Load(std::string_view(file).substr(0, file.size() - kind->extension.size()), *kind);
            });
        }
    });
}

void ReadBundleFile(std::string_view bytes) {
    if (bytes.empty()) return;
    // The cast to unsigned char keeps bytes above 127 from becoming huge indices where char is
    // signed. With seven kinds, byte 9 gives 9 % 7 = 2, the audio clip.
    const AssetKind& kind = kKinds[std::size_t(static_cast<unsigned char>(bytes[0])) % std::size(kKinds)];
    Refusable(
        [&] {
            // The decoder gets what follows the first byte, so an input of one byte is decoded as
            // an empty file.
            const std::shared_ptr<Asset> asset =
                kind.decode({std::string(kSource) + std::string(kind.extension), std::string(bytes.substr(1))});
            Require(asset != nullptr, "a file decoded as nothing");
        },
        false);
}

}  // namespace

const std::vector<Reader>& Readers() {
    // Built once and never changed, so the pointers that Find returns stay valid. An entry without
    // a third value has maxBytes 0, meaning no cap.
    static const std::vector<Reader> readers = {
        {"save", ReadSave},
        {"preferences", ReadPreferences},
        {"level-record", ReadLevelRecord},
        {"catalogue", ReadCatalogue},
        {"level-list", ReadLevelList},
        {"ad-list", ReadAdList, InHouseAdService::kMaxListBytes},
        {"remote-values", ReadRemoteValues, RemoteConfigClient::kMaxBytes},
        {"bundle", ReadBundle},
        {"bundle-file", ReadBundleFile},
    };
    return readers;
}

// The name must match exactly; otherwise the result is null, which the fuzzer's entry answers with
// the list of names.
const Reader* Find(std::string_view name) {
    for (const Reader& reader : Readers()) {
        if (reader.name == name) return &reader;
    }
    return nullptr;
}

}  // namespace dustline::Fuzz
