// The saved form of the player record: class names, member names, their order and widths. Members that store a
// property are named "<Property>k__BackingField"; the two plain fields keep their own names.
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/storage/ObjectCollections.h"
#include "frame/player/PlayerModel.h"

namespace dustline {
namespace {

namespace Collections = ObjectCollections;

// These names are saved data: renaming a C++ type must leave the strings alone, or FromGraph asks
// for class names that records written earlier do not carry.
constexpr std::string_view kLibrary = "Dustline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kPlayerName = "Assets.Scripts.Model.PlayerModel";
constexpr std::string_view kSettingsName = "Assets.Scripts.Model.Vo.SettingsVo";
constexpr std::string_view kResultName = "Assets.Scripts.Model.Vo.LevelResultVo";
constexpr std::string_view kVehicleName = "Assets.Scripts.Model.Vo.VehicleStateVo";
constexpr std::string_view kRewardName = "Assets.Scripts.Model.Reward.RewardUserData";
constexpr std::string_view kControlTypeName = "Assets.Scripts.Enum.ControlType";
constexpr std::string_view kCameraModeName = "Assets.Scripts.Enum.CameraMode";
constexpr std::string_view kUpgradeTypeName = "Assets.Scripts.Enum.UpgradeType";

// Schema and reader both build member names here, so a property must be spelled alike in both,
// "Updrages" included.
std::string Backing(std::string_view property) { return "<" + std::string(property) + ">k__BackingField"; }

MemberType Own(std::string_view name) { return MemberType::Class(std::string(name), std::string(kLibrary)); }

// Describes the record's classes once for both writer and reader. Members are initialised in the
// order they are declared, and later ones use earlier ones: `player` needs `result` and `vehicle`,
// `vehicleState` needs `upgradeType`. Moving a member above one it uses would read an object not
// yet constructed.
struct Schema {
    MemberType int32 = MemberType::Of(PrimitiveKind::Int32);
    MemberType single = MemberType::Of(PrimitiveKind::Single);
    MemberType boolean = MemberType::Of(PrimitiveKind::Boolean);
    MemberType result = Own(kResultName);
    MemberType vehicle = Own(kVehicleName);
    MemberType upgradeType = Own(kUpgradeTypeName);

    // An enum has two forms here: a member type, for declaring a field or a map key, and this
    // ClassInfo, which AddEnum and EnumValue take because enum values are added to the graph and
    // not stored as bare numbers.
    std::shared_ptr<const ClassInfo> controlType =
        Collections::EnumClass(std::string(kControlTypeName), std::string(kLibrary));
    std::shared_ptr<const ClassInfo> cameraMode =
        Collections::EnumClass(std::string(kCameraModeName), std::string(kLibrary));
    std::shared_ptr<const ClassInfo> upgradeEnum =
        Collections::EnumClass(std::string(kUpgradeTypeName), std::string(kLibrary));

    std::shared_ptr<const ClassInfo> Make(std::string_view name, std::vector<ClassMember> members) {
        return std::make_shared<ClassInfo>(
            ClassInfo{std::string(name), std::string(kLibrary), std::move(members), false});
    }

    // ToGraph matches its values to these thirteen members by position. Nine of them are int32, so
    // a swap on one side would not show as a type mismatch: exchange `_coin` and Level there, and
    // coins load as the level. A new member needs a place here, in ToGraph and in FromGraph.
    std::shared_ptr<const ClassInfo> player =
        Make(kPlayerName, {
                              {Backing("Results"), Collections::ListType(result)},
                              {Backing("HardCurrency"), int32},
                              {Backing("VehicleMap"), Collections::MapType(int32, vehicle)},
                              {Backing("LastLevelIndex"), int32},
                              {Backing("SelectedCarId"), int32},
                              {Backing("Settings"), Own(kSettingsName)},
                              {Backing("FailCount"), int32},
                              {Backing("AveragePoint"), int32},
                              {Backing("TotalGainedCoin"), int32},
                              {Backing("TotalGainedDiamond"), int32},
                              {"_coin", int32},
                              {Backing("Level"), int32},
                              {Backing("RewardData"), Own(kRewardName)},
                          });
    // Quality is 16 bits wide to agree with SettingsVo; the writer passes that type and the reader
    // asks for it, so all three change together.
    std::shared_ptr<const ClassInfo> settings =
        Make(kSettingsName, {
                                {Backing("Volume"), single},
                                {Backing("Music"), single},
                                {Backing("Quality"), MemberType::Of(PrimitiveKind::Int16)},
                                {Backing("ShowRateUs"), boolean},
                                {Backing("ControlTypeSelected"), boolean},
                                {Backing("ControllerType"), Own(kControlTypeName)},
                                {Backing("CameraMode"), Own(kCameraModeName)},
                                {Backing("Language"), MemberType::Text()},
                            });
    std::shared_ptr<const ClassInfo> levelResult = Make(kResultName, {
                                                                         {Backing("Index"), int32},
                                                                         {Backing("StarCount"), int32},
                                                                         {Backing("ElapsedTime"), single},
                                                                         {Backing("CollectedCoin"), int32},
                                                                         {Backing("TotalCoin"), int32},
                                                                         {Backing("RewardedCoin"), int32},
                                                                         {Backing("BonusCoin"), int32},
                                                                     });
    std::shared_ptr<const ClassInfo> vehicleState =
        Make(kVehicleName, {
                               {Backing("Id"), int32},
                               {"_fuelPercent", int32},
                               {Backing("FuelPrice"), int32},
                               {Backing("Updrages"), Collections::MapType(upgradeType, int32)},
                               {Backing("Color"), MemberType::Text()},
                           });
    std::shared_ptr<const ClassInfo> reward = Make(kRewardName, {
                                                                    {Backing("LastSessionTime"), int32},
                                                                    {Backing("SuccessiveSessionCount"), int32},
                                                                    {Backing("LikeRewardState"), boolean},
                                                                    {Backing("FollowRewardState"), boolean},
                                                                    {Backing("DownloadRewardState"), boolean},
                                                                });

    // Has to stay the last member, since it gathers the ones above. After the eight classes
    // described here come those that the collections bring with them: the result list, the cars by
    // id and the levels by upgrade. A new kind of collection needs its classes added too.
    ClassList all = [this] {
        ClassList list{player, settings, levelResult, vehicleState, reward, controlType, cameraMode, upgradeEnum};
        for (const ClassList& more : {Collections::ListClasses(result), Collections::MapClasses(int32, vehicle),
                                      Collections::MapClasses(upgradeType, int32)}) {
            list.insert(list.end(), more.begin(), more.end());
        }
        return list;
    }();
};

// Built on the first call and shared from then on; C++ initialises a local static once even if
// threads race to it. Writer, reader and Classes therefore work from the same ClassInfo objects.
const Schema& TheSchema() {
    static const Schema schema;
    return schema;
}

/// Shared value objects are written once and referred to, as they are shared in the live record.
class GraphWriter {
public:
    ObjectGraph graph;

    // Identity decides, not equality. For pointers A, B, A, `make` runs twice and the third entry
    // reuses A's index; two equal but separate objects are written twice. Null gives an empty
    // value without calling `make`.
    template <class T, class Make>
    ObjectValue Shared(const std::shared_ptr<T>& object, Make make) {
        if (!object) return {};
        auto found = written_.find(object.get());
        if (found != written_.end()) return found->second;
        ObjectIndex index = make(*object);
        // The index is known only once `make` has returned, so `make` must not lead back to the
        // same object, or it would recurse without end.
        written_.emplace(object.get(), index);
        return index;
    }

    // Values go in by position, in the order of the `levelResult` members.
    ObjectIndex Result(const LevelResultVo& r) {
        return graph.AddInstance(s.levelResult, {r.Index, r.StarCount, r.ElapsedTime, r.CollectedCoin, r.TotalCoin,
                                                 r.RewardedCoin, r.BonusCoin});
    }

    // The upgrade map goes into the graph before the car, whose value list refers to it. Without
    // upgrades the value stays empty, which is not the same as a map with no entries; the reader
    // keeps the two apart.
    ObjectIndex Vehicle(const VehicleStateVo& v) {
        ObjectValue upgrades;
        if (v.Updrages) {
            std::vector<std::pair<ObjectValue, ObjectValue>> entries;
            for (const auto& [type, level] : *v.Updrages) {
                entries.emplace_back(Collections::AddEnum(graph, s.upgradeEnum, std::int32_t(type)), level);
            }
            upgrades = Collections::AddMap(graph, s.upgradeType, s.int32, entries);
        }
        return graph.AddInstance(s.vehicleState, {v.Id, v.FuelPercent, v.FuelPrice, upgrades, graph.AddText(v.Color)});
    }

    ObjectIndex Settings(const SettingsVo& v) {
        return graph.AddInstance(
            s.settings,
            {v.Volume, v.Music, v.Quality, v.ShowRateUs, v.ControlTypeSelected,
             Collections::AddEnum(graph, s.controlType, std::int32_t(v.ControllerType)),
             Collections::AddEnum(graph, s.cameraMode, std::int32_t(v.CameraMode)), graph.AddText(v.Language)});
    }

    ObjectIndex Reward(const RewardUserData& v) {
        return graph.AddInstance(s.reward, {v.LastSessionTime, v.SuccessiveSessionCount, v.LikeRewardState,
                                            v.FollowRewardState, v.DownloadRewardState});
    }

    const Schema& s = TheSchema();

private:
    // Raw addresses serve as keys, so the objects must stay alive as long as the writer. In
    // ToGraph the model holds them throughout.
    std::unordered_map<const void*, ObjectIndex> written_;
};

// Fetches members by name, so the reads below may come in any order, whereas the writer depends on
// position.
class GraphReader {
public:
    explicit GraphReader(const ObjectGraph& graph) : graph_(graph) {}

    // Takes the stored name as it stands: `_coin` and `_fuelPercent` are passed directly, while
    // property names go through Backing first.
    template <class T>
    T Primitive(const GraphObject& object, std::string_view member) {
        return ObjectGraph::Primitive<T>(ObjectGraph::Member(object, member), member);
    }
    std::int32_t Int(const GraphObject& object, std::string_view property) {
        return Primitive<std::int32_t>(object, Backing(property));
    }
    bool Bool(const GraphObject& object, std::string_view property) {
        return Primitive<bool>(object, Backing(property));
    }

    /// The object behind a value, made once however often it is referred to.
    template <class T, class Make>
    std::shared_ptr<T> Shared(const ObjectValue& value, std::string_view className, Make make) {
        const GraphObject* object = graph_.InstanceOrNull(value, className);
        if (!object) return nullptr;
        auto index = std::get<ObjectIndex>(value).value;
        auto found = made_.find(index);
        // The cast relies on an index being asked for with the same T each time it comes up.
        // FromGraph keeps to this by pairing each of its four class names with one T.
        if (found != made_.end()) return std::static_pointer_cast<T>(found->second);
        std::shared_ptr<T> made = make(*object);
        made_.emplace(index, made);
        return made;
    }

    std::shared_ptr<LevelResultVo> Result(const GraphObject& o) {
        // Whatever the constructor makes of the 1, the seven saved fields are all assigned below.
        auto r = std::make_shared<LevelResultVo>(1);
        r->Index = Int(o, "Index");
        r->StarCount = Int(o, "StarCount");
        r->ElapsedTime = Primitive<float>(o, Backing("ElapsedTime"));
        r->CollectedCoin = Int(o, "CollectedCoin");
        r->TotalCoin = Int(o, "TotalCoin");
        r->RewardedCoin = Int(o, "RewardedCoin");
        r->BonusCoin = Int(o, "BonusCoin");
        return r;
    }

    std::shared_ptr<VehicleStateVo> Vehicle(const GraphObject& o) {
        // Starts without upgrades, so a map absent from the record stays absent; the constructor
        // that takes a car id would fill in four at level 0.
        auto v = std::make_shared<VehicleStateVo>();
        v->Id = Int(o, "Id");
        v->FuelPercent = Primitive<std::int32_t>(o, "_fuelPercent");
        v->FuelPrice = Int(o, "FuelPrice");
        const ObjectValue& upgrades = ObjectGraph::Member(o, Backing("Updrages"));
        if (!std::holds_alternative<std::monostate>(upgrades)) {
            // Done before the loop, so a saved map with no entries comes back empty and not
            // absent.
            v->Updrages.emplace();
            for (const auto& [key, level] : Collections::MapEntries(graph_, upgrades, s.upgradeType, s.int32)) {
                v->Updrages->Set(UpgradeType(Collections::EnumValue(graph_, key, *s.upgradeEnum)),
                                 ObjectGraph::Primitive<std::int32_t>(level, "an upgrade level"));
            }
        }
        v->Color = graph_.Text(ObjectGraph::Member(o, Backing("Color")));
        return v;
    }

    std::shared_ptr<SettingsVo> Settings(const GraphObject& o) {
        auto v = std::make_shared<SettingsVo>();
        v->Volume = Primitive<float>(o, Backing("Volume"));
        v->Music = Primitive<float>(o, Backing("Music"));
        v->Quality = Primitive<std::int16_t>(o, Backing("Quality"));
        v->ShowRateUs = Bool(o, "ShowRateUs");
        v->ControlTypeSelected = Bool(o, "ControlTypeSelected");
        v->ControllerType = ControlType(
            Collections::EnumValue(graph_, ObjectGraph::Member(o, Backing("ControllerType")), *s.controlType));
        v->CameraMode = Enum::CameraMode(
            Collections::EnumValue(graph_, ObjectGraph::Member(o, Backing("CameraMode")), *s.cameraMode));
        v->Language = graph_.Text(ObjectGraph::Member(o, Backing("Language")));
        return v;
    }

    std::shared_ptr<RewardUserData> Reward(const GraphObject& o) {
        auto v = std::make_shared<RewardUserData>();
        v->LastSessionTime = Int(o, "LastSessionTime");
        v->SuccessiveSessionCount = Int(o, "SuccessiveSessionCount");
        v->LikeRewardState = Bool(o, "LikeRewardState");
        v->FollowRewardState = Bool(o, "FollowRewardState");
        v->DownloadRewardState = Bool(o, "DownloadRewardState");
        return v;
    }

    const Schema& s = TheSchema();

private:
    const ObjectGraph& graph_;
    // Keyed by the object's index in the graph. `shared_ptr<void>` lets different types share one
    // map and still destroys them correctly, as the deleter is fixed when the pointer is first
    // made.
    std::unordered_map<std::uint32_t, std::shared_ptr<void>> made_;
};

}  // namespace

const ClassList& PlayerModel::Classes() { return TheSchema().all; }

ObjectGraph PlayerModel::ToGraph() const {
    GraphWriter w;
    const Schema& s = w.s;
    // The root is added ahead of everything it refers to, with one empty value per member; the
    // real values replace these once the children have been added.
    ObjectIndex root = w.graph.AddInstance(s.player, std::vector<ObjectValue>(s.player->members.size()));

    std::vector<ObjectValue> results;
    for (const auto& result : results_) results.push_back(w.Shared(result, [&](auto& r) { return w.Result(r); }));
    std::vector<std::pair<ObjectValue, ObjectValue>> vehicles;
    for (const auto& [id, vehicle] : vehicleMap_) {
        vehicles.emplace_back(id, w.Shared(vehicle, [&](auto& v) { return w.Vehicle(v); }));
    }
    // The right side of an assignment is evaluated before the left, so MutableAt is called after
    // the lists, maps and objects have been added, and no reference into the graph is held while
    // it grows. The braced values themselves are evaluated from left to right.
    w.graph.MutableAt(root).values = {
        Collections::AddList(w.graph, s.result, std::move(results)),
        hardCurrency_,
        Collections::AddMap(w.graph, s.int32, s.vehicle, vehicles),
        lastLevelIndex_,
        selectedCarId_,
        w.Shared(settings_, [&](auto& v) { return w.Settings(v); }),
        failCount_,
        averagePoint_,
        totalGainedCoin_,
        totalGainedDiamond_,
        coin_,
        level_,
        w.Shared(rewardData_, [&](auto& v) { return w.Reward(v); }),
    };
    w.graph.SetRoot(root);
    // `graph` is a member of a local object, so a plain return would copy it; the move avoids
    // that.
    return std::move(w.graph);
}

// Starts at the root, which must be a player object, and fills a new model from it. If a read
// throws, the `unique_ptr` frees the half-filled model and the caller gets none.
std::unique_ptr<PlayerModel> PlayerModel::FromGraph(const ObjectGraph& graph) {
    GraphReader r(graph);
    const Schema& s = r.s;
    const GraphObject& o = graph.Instance(graph.Root(), kPlayerName);
    auto model = std::make_unique<PlayerModel>();

    for (const ObjectValue& item :
         Collections::ListItems(graph, ObjectGraph::Member(o, Backing("Results")), s.result)) {
        // A null item is pushed as a null pointer, so later results keep their positions.
        model->results_.push_back(r.Shared<LevelResultVo>(item, kResultName, [&](auto& v) { return r.Result(v); }));
    }
    model->hardCurrency_ = r.Int(o, "HardCurrency");
    for (const auto& [key, value] :
         Collections::MapEntries(graph, ObjectGraph::Member(o, Backing("VehicleMap")), s.int32, s.vehicle)) {
        model->vehicleMap_.Set(ObjectGraph::Primitive<std::int32_t>(key, "a car id"),
                               r.Shared<VehicleStateVo>(value, kVehicleName, [&](auto& v) { return r.Vehicle(v); }));
    }
    model->lastLevelIndex_ = r.Int(o, "LastLevelIndex");
    model->selectedCarId_ = r.Int(o, "SelectedCarId");
    // Where Shared finds no object the pointer stays null, so code that uses the settings or the
    // reward data has to allow for that.
    model->settings_ = r.Shared<SettingsVo>(ObjectGraph::Member(o, Backing("Settings")), kSettingsName,
                                            [&](auto& v) { return r.Settings(v); });
    model->failCount_ = r.Int(o, "FailCount");
    model->averagePoint_ = r.Int(o, "AveragePoint");
    model->totalGainedCoin_ = r.Int(o, "TotalGainedCoin");
    model->totalGainedDiamond_ = r.Int(o, "TotalGainedDiamond");
    model->coin_ = r.Primitive<std::int32_t>(o, "_coin");
    model->level_ = r.Int(o, "Level");
    model->rewardData_ = r.Shared<RewardUserData>(ObjectGraph::Member(o, Backing("RewardData")), kRewardName,
                                                  [&](auto& v) { return r.Reward(v); });
    return model;
}

}  // namespace dustline
