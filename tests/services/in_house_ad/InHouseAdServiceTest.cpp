/*
 * Drives the in-house adverts from an XML list to the panel that shows them. Lists and pictures
 * come from handlers on the in-process host or from a loopback server, and the service needs
 * frames to fetch them after Init. Show is then called once for each chance, and the fixture
 * counts the advert panels that open. Confirming or closing goes through the callbacks left in the
 * shared screen model. The number of exposures is kept in the preferences, so it counts towards
 * the limit.
 */
#include "services/in_house_ad/InHouseAdService.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/net/LocalHost.h"
#include "engine/net/WebTest.h"
#include "engine/render/Capture.h"
#include "engine/render/Texture.h"
#include "engine/storage/Preferences.h"
#include "frame/screen/ScreenModel.h"
#include "services/ServicesTest.h"

namespace dustline {
namespace {

// Every byte is 200, colour and alpha alike, as the tests look only at the size. The buffer needs
// four bytes a pixel: 8 by 4 takes 128.
std::string Png(int width, int height) {
    return Capture::EncodePng({.width = width,
                               .height = height,
                               .rgba = std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 200)});
}

class InHouseAdServiceTest : public ServicesTest {
protected:
    InHouseAdServiceTest() {
        injector->BindSingleton<IScreenModel, ScreenModel>();
        dispatcher.AddListener(ScreenEvent::OpenPanel, Listener(this, [this](const Event& event) {
                                   // Panels other than the advert's open through the same event
                                   // and must not be counted.
                                   if (event.Data<GameElement>() == GameElement::AdPanel) ++panels;
                               }));
    }
    /// Serves a list under the built-in host's ad folder, with pictures.
    void ServeList(std::string list) {
        // The list is captured by value because the handler is called after this method has
        // returned. The test for big.png must come before the one for .png, which would match it
        // too and serve the small picture.
        LocalHost::Handle("test-ads/", [list](const HttpRequest& request) {
            if (request.Path().ends_with(".xml")) return HttpResponse{.body = list};
            if (request.Path().ends_with("big.png")) return HttpResponse{.body = Png(4096, 4)};
            if (request.Path().ends_with(".png")) return HttpResponse{.body = Png(8, 4)};
            return HttpResponse{.status = 404};
        });
    }
    // Serves the list before Init asks for it, then runs four frames so that the list and the
    // first picture can arrive.
    std::shared_ptr<InHouseAdService> Started(std::string list) {
        ServeList(std::move(list));
        auto service = Make<InHouseAdService>();
        service->Init("local://test-ads/");
        RunFrames(4);
        return service;
    }
    // Counter and active are written as given, so a test can pass values the reader has to refuse,
    // such as "yes" or -2.
    static std::string List(int counter, std::string_view active, std::string ads) {
        return fmt::format(R"(<?xml version="1.0"?><list counter="{}" active="{}">{}</list>)", counter, active, ads);
    }
    static std::string Ad(int id, std::string image, std::string link = "https://example.org/") {
        return fmt::format("<ad><id>{}</id><title>Ad {}</title><image>{}</image><link>{}</link></ad>", id, id, image,
                           link);
    }
    int panels = 0;
};

TEST_F(InHouseAdServiceTest, EveryCounterthChanceShowsTheAdvertUntilTheDeviceHasSeenCounterOfThem) {
    auto service = Started(List(3, "TRUE", Ad(1, "local://test-ads/a.png")));
    ASSERT_TRUE(service->IsActive());
    ASSERT_TRUE(service->CurrentAd() && service->CurrentAd()->IsReady);
    // With a counter of 3, calls 3, 6 and 9 open the panel. Call 12 would be the fourth time, but
    // the device has then seen three, which is the limit.
    for (int call = 1; call <= 12; ++call) service->Show();
    EXPECT_EQ(panels, 3);
    EXPECT_EQ(Preferences::GetInt(InHouseAdService::kExposuresKey), 3);
    EXPECT_EQ(injector->Get<IScreenModel>().PanelName(), PanelName::InHouseAd);
    EXPECT_EQ(injector->Get<IScreenModel>().Sprite()->Width(), 8);
}

TEST_F(InHouseAdServiceTest, TheBuiltInHostServesAListWithPictures) {
    auto service = Make<InHouseAdService>();
    service->Init("local://ads/ad/");
    RunFrames(4);
    ASSERT_TRUE(service->IsActive());
    EXPECT_EQ(service->Counter(), 3);
    ASSERT_EQ(service->Ads().size(), 2u);
    EXPECT_TRUE(service->CurrentAd()->IsReady);
    EXPECT_EQ(service->CurrentAd()->Image->Width(), 256);
}

TEST_F(InHouseAdServiceTest, ConfirmingOpensTheLinkAndEndsTheAdverts) {
    // A counter of 1 makes the first call open the panel. It would also be the limit of exposures,
    // so one opening is all this list allows.
    auto service = Started(
        List(1, "true", Ad(1, "local://test-ads/a.png", "https://example.org/one") + Ad(2, "local://test-ads/b.png")));
    service->Show();
    ASSERT_EQ(panels, 1);
    injector->Get<IScreenModel>().OnConfirm()();
    EXPECT_EQ(Application::OpenedUrls().back(), "https://example.org/one");
    RunFrames(3);
    service->Show();
    EXPECT_EQ(panels, 1);
}

TEST_F(InHouseAdServiceTest, ClosingMovesOnInOrderAndWraps) {
    auto service = Started(List(2, "true", Ad(1, "local://test-ads/a.png") + Ad(2, "local://test-ads/b.png")));
    // Starts far below the limit. From zero, a counter of 2 would end the adverts after two
    // exposures, whereas here three rounds only bring the count from -10 to -7.
    Preferences::SetInt(InHouseAdService::kExposuresKey, -10);
    std::vector<int> shown;
    for (int round = 0; round < 3; ++round) {
        // Two calls a round, since every second chance opens the panel.
        service->Show();
        service->Show();
        shown.push_back(service->CurrentAd()->Id);
        injector->Get<IScreenModel>().OnCancel()();
        RunFrames(3);
    }
    // The third round is back at advert 1, because closing the last of the two wraps to the first.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(panels, 3);
}

TEST_F(InHouseAdServiceTest, DamagedOrHostileListsShowNothing) {
    struct Case {
        std::string list;
        std::string logged;  // empty: silently nothing
    };
    // The cases cover switched-off lists, counters of zero or less, a missing XML declaration,
    // damaged or wrong contents, and pictures that may not be used. The list cut to 70 characters
    // ends inside the opening title tag, after "<ti".
    const Case cases[] = {
        {List(3, "false", Ad(1, "local://test-ads/a.png")), ""},
        {List(0, "true", Ad(1, "local://test-ads/a.png")), ""},
        {List(-2, "true", Ad(1, "local://test-ads/a.png")), ""},
        {R"(<list counter="1" active="true">)" + Ad(1, "local://test-ads/a.png") + "</list>", ""},
        {List(1, "true", Ad(1, "local://test-ads/a.png")).substr(0, 70), "in-house adverts"},
        {List(1, "yes", Ad(1, "local://test-ads/a.png")), "neither true nor false"},
        {List(1, "true", "<banner/>"), "where an ad belongs"},
        {R"(<?xml version="1.0"?><list counter="x1" active="true"></list>)", "no whole number"},
        {List(1, "true", Ad(1, "file:///etc/passwd")), ""},
        {List(1, "true", Ad(1, "local://test-ads/big.png")), ""},
    };
    for (const Case& test : cases) {
        ServeList(test.list);
        auto service = Make<InHouseAdService>();
        service->Init("local://test-ads/");
        RunFrames(4);
        // Four calls are enough for the highest counter used here, 3, to reach a chance that would
        // open the panel.
        for (int call = 0; call < 4; ++call) service->Show();
        // The count is not reset between cases, so it has to stay at zero through all of them.
        EXPECT_EQ(panels, 0) << test.list;
        if (!test.logged.empty()) {
            EXPECT_TRUE(TakeError(test.logged)) << test.list;
        }
    }
}

TEST_F(InHouseAdServiceTest, MutatedListsAreReadOrRefusedByName) {
    const std::string list = List(3, "true", Ad(1, "https://example.org/a.png") + Ad(2, "https://example.org/b.png"));
    // A fixed seed gives the same mutations on every run, so a failing round can be repeated.
    Random dice(7);
    for (int round = 0; round < 400; ++round) {
        std::string mutated = list;
        // Even rounds cut the list short, odd rounds overwrite a few bytes with random ones.
        // Indexing with the list's size as the bound relies on Range leaving its upper bound out.
        if (round % 2 == 0) {
            mutated.resize(std::size_t(dice.Range(0, int(list.size()))));
        } else {
            for (int flips = dice.Range(1, 4); flips > 0; --flips)
                mutated[std::size_t(dice.Range(0, int(list.size())))] = char(dice.Range(0, 256));
        }
        try {
            // Both outcomes are accepted: a list with no more adverts than the two it began with,
            // or an exception whose text names the address it was read from.
            const auto read = InHouseAdService::ReadList(mutated, "local://mutated.xml");
            EXPECT_LE(read.ads.size(), 2u);
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("local://mutated.xml"), std::string::npos) << error.what();
        }
    }
}

TEST_F(InHouseAdServiceTest, AListFromTheWebMayNotNameLocalPicturesOrOtherSchemes) {
    LoopbackServer<> host;
    // Each advert breaks a different rule. The first has a local picture and a script link, the
    // second a picture from the web but a link to a file.
    const std::string list =
        List(1, "true",
             Ad(1, "local://test-ads/a.png", "javascript:alert(1)") + Ad(2, host.Url("/b.png"), "file:///etc/passwd"));
    host.server.Get(
        "/ads/" + Application::PackageId() + ".xml",
        [&](const httplib::Request&, httplib::Response& response) { response.set_content(list, "text/xml"); });
    host.server.Get("/b.png", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Png(8, 4), "image/png");
    });
    // Makes the local picture available, so the first advert stays hidden because its address is
    // refused and not because the picture is missing.
    ServeList("");
    auto service = Make<InHouseAdService>();
    service->Init(host.Url("/ads/"));
    ASSERT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return service->IsInited();
        },
        60));
    service->Show();
    EXPECT_EQ(panels, 0);  // the first advert's picture is not fetched
    EXPECT_TRUE(Logged("only http and https"));
}

TEST_F(InHouseAdServiceTest, AListNestedThirtySixThousandDeepFromALoopbackServerIsLoggedAndShowsNothing) {
    std::string deep = R"(<?xml version="1.0"?><list counter="1" active="true"><ad>)";
    // The tags take 36,000 times 3 plus 36,000 times 4, or 252,000 bytes. The size check below
    // makes sure that the depth is what gets refused, not the length.
    for (int i = 0; i < 36'000; ++i) deep += "<x>";
    for (int i = 0; i < 36'000; ++i) deep += "</x>";
    deep += "</ad></list>";
    ASSERT_LE(deep.size(), InHouseAdService::kMaxListBytes);
    LoopbackServer<> host;
    host.server.Get(
        "/ads/" + Application::PackageId() + ".xml",
        [&](const httplib::Request&, httplib::Response& response) { response.set_content(deep, "text/xml"); });
    auto service = Make<InHouseAdService>();
    service->Init(host.Url("/ads/"));
    // Waits for the log line, since a refused list never sets IsInited and waiting for that would
    // run out.
    ASSERT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return Logged("nest deeper");
        },
        60));
    EXPECT_TRUE(TakeError("in-house adverts: " + host.Url("/ads/") + Application::PackageId() +
                          ".xml: elements nest deeper than 64 levels"));
    EXPECT_FALSE(service->IsInited());
    for (int call = 0; call < 3; ++call) service->Show();
    EXPECT_EQ(panels, 0);
}

}  // namespace
}  // namespace dustline
