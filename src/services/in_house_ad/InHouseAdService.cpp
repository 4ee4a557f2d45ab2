#include "services/in_house_ad/InHouseAdService.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Xml.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/storage/Preferences.h"
#include "platform/host/BuiltInHost.h"

namespace dustline {
namespace {

bool WebAddress(std::string_view address) { return address.starts_with("http://") || address.starts_with("https://"); }

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

int ParseInt(std::string_view text, std::string_view what, std::string_view address) {
    int value = 0;
    const std::string trimmed = Trimmed(text);
    const char* end = trimmed.data() + trimmed.size();
    const auto [last, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || last != end)
        throw Error("the ad list at {}: {} \"{}\" is no whole number", address, what, text);
    return value;
}

/// The size that a PNG or JPEG picture declares, before anything is decoded; {0, 0} when it declares none.
std::pair<int, int> DeclaredSize(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return at < bytes.size() ? std::uint8_t(bytes[at]) : std::uint8_t(0); };
    const auto big16 = [&](std::size_t at) { return int(byte(at)) << 8 | int(byte(at + 1)); };
    if (bytes.starts_with("\x89PNG") && bytes.size() >= 24)
        return {big16(16) << 16 | big16(18), big16(20) << 16 | big16(22)};
    if (byte(0) == 0xff && byte(1) == 0xd8) {
        for (std::size_t at = 2; at + 9 < bytes.size();) {
            if (byte(at) != 0xff) return {0, 0};
            const std::uint8_t marker = byte(at + 1);
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
                return {big16(at + 7), big16(at + 5)};
            at += 2 + std::size_t(big16(at + 2));
        }
    }
    return {0, 0};
}

}  // namespace

InHouseAdService::List InHouseAdService::ReadList(std::string_view text, std::string_view address) {
    const XmlNode document = ParseXml(Trimmed(text), address);
    List list;
    // The list is the second node at the top: after the declaration.
    if (document.children.size() < 2) return list;
    const XmlNode& element = document.children[1];
    if (element.kind != XmlNode::Kind::Element) throw Error("the ad list at {} has no list element", address);
    list.counter = ParseInt(element.Attribute("counter"), "counter", address);
    const std::string active = ToLower(Trimmed(element.Attribute("active")));
    if (active != "true" && active != "false")
        throw Error("the ad list at {}: active \"{}\" is neither true nor false", address, element.Attribute("active"));
    list.active = active == "true";
    for (const XmlNode& node : element.children) list.ads.push_back(ConvertNode(node, "ad", address));
    return list;
}

AdEntry InHouseAdService::ConvertNode(const XmlNode& node, std::string_view rootName, std::string_view address) {
    if (node.kind != XmlNode::Kind::Element || node.name != rootName)
        throw Error("the ad list at {} holds \"{}\" where an {} belongs", address, node.name, rootName);
    AdEntry ad;
    const auto field = [&](std::string_view name) {
        const XmlNode* child = node.Child(name);
        return child ? Trimmed(child->text) : std::string();
    };
    if (const std::string id = field("id"); !id.empty()) ad.Id = ParseInt(id, "id", address);
    ad.Name = field("title");
    ad.ImagePath = field("image");
    ad.Link = field("link");
    return ad;
}

const AdEntry* InHouseAdService::CurrentAd() const {
    if (_currentIndex < 0 || _currentIndex >= int(_adList.size())) return nullptr;
    return &_adList[std::size_t(_currentIndex)];
}

void InHouseAdService::Init(const std::string& serverUrl) {
    if (_isInited || started_) return;
    started_ = true;
    _adList.clear();
    _serverUrl = serverUrl;
    BuiltInHost::Serve();
    contextRoot->Run(LoadInfo());
}

bool InHouseAdService::MayFetch(const std::string& address) const {
    // The list names the pictures: only the web, or the built-in host for its own list.
    return WebAddress(address) || (_serverUrl.starts_with("local://") && address.starts_with("local://"));
}

Routine InHouseAdService::LoadInfo() {
    const std::string address = _serverUrl + Application::PackageId() + ".xml";
    std::shared_ptr<WebRequest> request = WebRequest::Get(address, {.timeout = 15, .maxBytes = kMaxListBytes});
    while (!request->Done()) co_await NextFrame();
    if (!request->Succeeded()) co_return;  // no adverts in this run
    List list;
    try {
        list = ReadList(request->Body(), address);
    } catch (const std::exception& error) {
        Log::Error("in-house adverts: {}", error.what());
        co_return;
    }
    _adList = std::move(list.ads);
    _isInited = true;
    counter_ = list.counter;
    _isActive = list.active;
    LoadAd();
}

void InHouseAdService::LoadAd() {
    if (_adList.empty()) return;
    if (style_ == InHouseAdShowStyle::Random) {
        _currentIndex = Random::Shared().Range(0, int(_adList.size()));
    } else if (++_currentIndex >= int(_adList.size())) {
        _currentIndex = 0;
    }
    if (!CurrentAd()->IsReady) contextRoot->Run(LoadImage(_currentIndex));
}

Routine InHouseAdService::LoadImage(int index) {
    const std::string address = _adList[std::size_t(index)].ImagePath;
    if (!MayFetch(address)) {
        Log::Warning("in-house adverts: the picture \"{}\" is not fetched: only http and https are", address);
        co_return;
    }
    std::shared_ptr<WebRequest> request = WebRequest::Get(address, {.timeout = 15, .maxBytes = kMaxPictureBytes});
    while (!request->Done()) co_await NextFrame();
    if (!request->Succeeded()) co_return;
    const auto [width, height] = DeclaredSize(request->Body());
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        Log::Warning("in-house adverts: the picture at {} is no PNG or JPEG of at most {} pixels a side", address,
                     kMaxPictureSide);
        co_return;
    }
    try {
        auto picture = Texture::Decode({.id = address, .bytes = request->Body()});
        if (index < int(_adList.size()) && _adList[std::size_t(index)].ImagePath == address) {
            _adList[std::size_t(index)].Image = std::move(picture);
            _adList[std::size_t(index)].IsReady = true;
        }
    } catch (const std::exception& error) {
        Log::Warning("in-house adverts: {}", error.what());
    }
}

void InHouseAdService::Show() {
    if (!_isActive) return;
    ++_currentCounter;
    if (counter_ <= 0 || _currentCounter % counter_ != 0) return;
    if (!Preferences::HasKey(kExposuresKey)) Preferences::SetInt(kExposuresKey, 0);
    const AdEntry* ad = CurrentAd();
    if (!ad || !ad->IsReady) return;
    const int exposures = Preferences::GetInt(kExposuresKey);
    if (exposures >= counter_) return;
    screenModel->SetPanelName(PanelName::InHouseAd);
    screenModel->SetOnConfirm([this] { OnAdClicked(); });
    screenModel->SetOnCancel([this] { OnAdClosed(); });
    screenModel->SetSprite(ad->Image);
    Preferences::SetInt(kExposuresKey, exposures + 1);
    dispatcher->Dispatch(ScreenEvent::OpenPanel, GameElement::AdPanel);
}

void InHouseAdService::OnAdClosed() {
    screenModel->ClearCallbacks();
    LoadAd();
}

void InHouseAdService::OnAdClicked() {
    Preferences::SetInt(kExposuresKey, counter_);
    if (const AdEntry* ad = CurrentAd()) {
        if (WebAddress(ad->Link)) {
            Application::OpenUrl(ad->Link);
        } else {
            Log::Warning("in-house adverts: the link \"{}\" is not opened: only http and https are", ad->Link);
        }
    }
    screenModel->ClearCallbacks();
    LoadAd();
}

}  // namespace dustline
