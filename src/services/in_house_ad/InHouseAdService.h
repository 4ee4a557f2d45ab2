#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"
#include "services/in_house_ad/IInHouseAdService.h"

namespace dustline {

class Texture;
struct XmlNode;

/// One advert of the list.
struct AdEntry {
    int Id = 0;
    std::string Name;
    std::string ImagePath;
    std::shared_ptr<Texture> Image;
    bool IsReady = false;
    std::string Link;
};

/// The ad list of the game's own server: "<server><package id>.xml", whose list element (after the declaration)
/// carries "counter" and "active" and holds one "ad" element per advert. Every `Counter`-th `Show` opens the ad
/// panel, at most `Counter` times per device. Picture addresses and links are outside input: only http and https
/// are fetched and opened, and the built-in host's own addresses for the built-in list.
class InHouseAdService final : public IInHouseAdService, public Injectable {
public:
    static constexpr std::string_view kExposuresKey = "NOfInHouseAdExposures";
    static constexpr std::size_t kMaxListBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;  // pixels

    void Init(const std::string& serverUrl) override;
    void Show() override;
    InHouseAdShowStyle Style() const override { return style_; }
    void SetStyle(InHouseAdShowStyle style) override { style_ = style; }

    int Counter() const { return counter_; }
    bool IsActive() const { return _isActive; }
    bool IsInited() const { return _isInited; }
    const std::vector<AdEntry>& Ads() const { return _adList; }
    /// Null before a list with adverts has been read.
    const AdEntry* CurrentAd() const;

    /// Reads an ad list; raises an error, naming `address`, when it cannot be read.
    struct List {
        int counter = 0;
        bool active = false;
        std::vector<AdEntry> ads;
    };
    static List ReadList(std::string_view text, std::string_view address);

    // The ad panel's two actions.
    void OnAdClosed();
    void OnAdClicked();

private:
    /// One element of the list as an advert; raises an error, naming `address`, unless it is a `rootName` element.
    static AdEntry ConvertNode(const XmlNode& node, std::string_view rootName, std::string_view address);
    Routine LoadInfo();
    Routine LoadImage(int index);
    void LoadAd();
    bool MayFetch(const std::string& address) const;

    Inject<ContextRoot> contextRoot{this};
    Inject<Dispatcher> dispatcher{this};
    Inject<IScreenModel> screenModel{this};

    InHouseAdShowStyle style_ = InHouseAdShowStyle::InOrder;
    int counter_ = 0;
    std::vector<AdEntry> _adList;
    std::string _serverUrl;
    bool _isInited = false;
    bool _isActive = false;
    bool started_ = false;
    int _currentIndex = -1;
    int _currentCounter = 0;
};

}  // namespace dustline
