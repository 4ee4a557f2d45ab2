/*
 * Holds the tuning values of the current run and lets two sources replace some of them: the
 * preferences with the app's version, and remote configuration. One table ties each remote key to
 * a member pointer, and both reading and writing a remote value look the key up there and let the
 * member's type choose the conversion. A value that cannot be used is refused with a warning and
 * the held one stays. Because both sources write the same members, the later writer wins, for
 * example on the bundle version.
 */
#include "frame/config/GameConfig.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/Preferences.h"

namespace dustline {
namespace {

using Member = std::variant<int GameConfig::*, float GameConfig::*, double GameConfig::*, std::string GameConfig::*>;

// The type of `member` decides how `Remote` and `SetRemote` convert a value; `key.kind` is only
// what callers are told. The two must agree in every row, or a caller would register a key as one
// type and read back another.
struct RemoteMember {
    GameConfig::RemoteKey key;
    Member member;
    bool divisor = false;  // the game divides by it, so 0 is refused
};

// In the order in which they are registered and written back.
const std::array<RemoteMember, 21> kRemoteMembers{{
    {{"InitCoinAmount", GameConfig::Kind::Integer}, &GameConfig::InitCoinAmount},
    {{"RewardCoinAmount", GameConfig::Kind::Integer}, &GameConfig::RewardCoinAmount},
    {{"FuelPrice", GameConfig::Kind::Single}, &GameConfig::FuelPrice},
    {{"AccelerometerSensitivity", GameConfig::Kind::Single}, &GameConfig::AccelerometerSensitivity, true},
    {{"SteerRestoreSpeed", GameConfig::Kind::Single}, &GameConfig::SteerRestoreSpeed},
    {{"SteerMaxAngle", GameConfig::Kind::Single}, &GameConfig::SteerMaxAngle},
    {{"TireMaxAngle", GameConfig::Kind::Single}, &GameConfig::TireMaxAngle},
    {{"CameraOrbitSpeed", GameConfig::Kind::Single}, &GameConfig::CameraOrbitSpeed, true},
    {{"InterstitialAdDuration", GameConfig::Kind::Integer}, &GameConfig::InterstitialAdDuration},
    {{"RewardedAdDuration", GameConfig::Kind::Integer}, &GameConfig::RewardedAdDuration},
    {{"StuckTime", GameConfig::Kind::Double}, &GameConfig::StuckTime},
    {{"UpgradeAdviceAfterFailCount", GameConfig::Kind::Integer}, &GameConfig::UpgradeAdviceAfterFailCount},
    {{"ShowRateUsPanelAfterEveryLevel", GameConfig::Kind::Integer}, &GameConfig::ShowRateUsPanelAfterEveryLevel},
    {{"PedalAngle", GameConfig::Kind::Single}, &GameConfig::PedalAngle},
    {{"PedalRotateSpeed", GameConfig::Kind::Single}, &GameConfig::PedalRotateSpeed},
    {{"InHouseAdServerUrl", GameConfig::Kind::Text}, &GameConfig::InHouseAdServerUrl},
    {{"CheckPointPriceMultiplier", GameConfig::Kind::Integer}, &GameConfig::CheckPointPriceMultiplier},
    {{"BundleVersion", GameConfig::Kind::Integer}, &GameConfig::BundleVersion},
    {{"CountDownTickDuration", GameConfig::Kind::Single}, &GameConfig::CountDownTickDuration},
    {{"InterstitialOrder", GameConfig::Kind::Text}, &GameConfig::InterstitialOrder},
    {{"RewardedOrder", GameConfig::Kind::Text}, &GameConfig::RewardedOrder},
}};

// Copied from the table above, so the public list cannot differ from it in names or order. It has
// to stay below `kRemoteMembers`, which it reads while it is initialized.
const std::array<GameConfig::RemoteKey, 21> kRemoteKeys = [] {
    std::array<GameConfig::RemoteKey, 21> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kRemoteMembers[i].key;
    return keys;
}();

// An exact, case-sensitive match; null tells the caller that the key is unknown, which `Remote`
// turns into an error and `SetRemote` into a warning.
const RemoteMember* FindMember(std::string_view key) {
    for (const RemoteMember& entry : kRemoteMembers) {
        if (entry.key.name == key) return &entry;
    }
    return nullptr;
}

// A number as remote configuration hands it over, or nothing when it is not one.
std::optional<double> NumberOf(const GameConfig::RemoteValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    return ParseDouble(std::get<std::string>(value));
}

// The ad server's address from the deployment settings is taken while the holder is constructed,
// so it is in place before anyone can get the configuration. An empty setting keeps the built-in
// address, and a remote value can still replace either.
struct Holder {
    GameConfig config;
    Holder() {
        if (std::string url = Application::Deployment("inHouseAdServerUrl"); !url.empty()) {
            config.InHouseAdServerUrl = std::move(url);
        }
    }
};
PerRun<Holder> holder;

}  // namespace

GameConfig& GameConfig::Get() { return holder->config; }

const std::array<GameConfig::RemoteKey, 21>& GameConfig::RemoteKeys() { return kRemoteKeys; }

void GameConfig::ApplyStartOverrides() {
    const auto takeFloat = [](std::string_view key, float& into) {
        if (!Preferences::HasKey(key)) return;
        // NaN as the fallback fails the finite test below, so a fallback that comes back ends in
        // the warning and never in the member.
        const float value = Preferences::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
        // Zero is refused for all three values here, whereas `SetRemote` refuses it only for rows
        // marked as divisors.
        if (std::isfinite(value) && value != 0) {
            into = value;
        } else {
            Log::Warning("The preference {} holds no usable number; the built-in {} stays", key, into);
        }
    };
    takeFloat("SteerMaxAngle", SteerMaxAngle);
    takeFloat("TireMaxAngle", TireMaxAngle);
    takeFloat("Sensitivity", AccelerometerSensitivity);

    const std::string& version = Application::Version();
    const std::vector<std::string_view> parts = Split(version, '.');
    // A version such as "2" splits into one part; the size test then keeps `parts[1]` from being
    // read and leads to the warning.
    if (const std::optional<int> minor = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt) {
        BundleVersion = *minor;
    } else {
        Log::Warning("The app's version \"{}\" has no minor number; bundles stay at version {}", version,
                     BundleVersion);
    }
}

GameConfig::RemoteValue GameConfig::Remote(std::string_view key) const {
    const RemoteMember* entry = FindMember(key);
    if (!entry) throw Error("{} is not a remotely configurable value", key);
    // The lambda is compiled once for each pointer type in the variant. Widening shows the
    // single-precision value as it really is: 0.7f comes out as about 0.69999999, not 0.7.
    return std::visit(
        [this](auto member) -> RemoteValue {
            const auto& value = this->*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                return static_cast<std::int64_t>(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else {
                return static_cast<double>(value);
            }
        },
        entry->member);
}

bool GameConfig::SetRemote(std::string_view key, const RemoteValue& value) {
    const RemoteMember* entry = FindMember(key);
    if (!entry) {
        Log::Warning("Remote value {} is not one of the game's settings", key);
        return false;
    }
    // Texts are settled before any number is parsed. A number sent for a text member is refused,
    // not formatted.
    if (auto text = std::get_if<std::string GameConfig::*>(&entry->member)) {
        if (const auto* given = std::get_if<std::string>(&value)) {
            this->** text = *given;
            return true;
        }
        Log::Warning("Remote value {} should be a text; {} stays", key, this->**text);
        return false;
    }
    const std::optional<double> number = NumberOf(value);
    // Returns false so that each branch can warn and leave in one statement; `current` is the
    // value that stays.
    const auto refuse = [&](auto current) {
        Log::Warning("Remote value {} is no usable number; {} stays", key, current);
        return false;
    };
    if (auto integer = std::get_if<int GameConfig::*>(&entry->member)) {
        std::int64_t whole = 0;
        // An integer is taken directly, because a detour through double would lose low bits beyond
        // 2^53. Doubles and number texts are cut toward zero, so "12.9" gives 12. The bound 9.2e18
        // lies just under 2^63, which keeps the cast within range.
        if (const auto* given = std::get_if<std::int64_t>(&value)) {
            whole = *given;
        } else if (number && std::isfinite(*number) && std::abs(*number) < 9.2e18) {
            whole = static_cast<std::int64_t>(*number);
        } else {
            return refuse(this->**integer);
        }
        // Going through unsigned types keeps exactly the low 32 bits: 4294967301 gives 5, and
        // 3000000000 gives -1294967296.
        const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
        // Tested after the narrowing, since 4294967296 becomes 0 only there. No integer row is
        // marked as a divisor at present.
        if (entry->divisor && low == 0) return refuse(this->**integer);
        this->** integer = low;
        return true;
    }
    // Single-precision values, and the stuck time, which passes through single precision on its way.
    const float narrowed = number ? static_cast<float>(*number) : std::numeric_limits<float>::quiet_NaN();
    if (auto single = std::get_if<float GameConfig::*>(&entry->member)) {
        // The narrowed value is what counts: 1e-50 becomes 0 in single precision, so it is refused
        // for a divisor and accepted elsewhere.
        if (!std::isfinite(narrowed) || (entry->divisor && narrowed == 0)) return refuse(this->**single);
        this->** single = narrowed;
        return true;
    }
    // Only the double alternative is left here; a new member type needs its own branch above, or
    // this `std::get` throws. The divisor mark is not looked at for doubles.
    auto wide = std::get<double GameConfig::*>(entry->member);
    if (!std::isfinite(narrowed)) return refuse(this->*wide);
    this->*wide = static_cast<double>(narrowed);
    return true;
}

}  // namespace dustline
