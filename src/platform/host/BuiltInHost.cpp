/*
 * Registers handlers that build their answers in code, so the clients of these services get
 * replies without a server. Serve is the one way in. The bodies are built when a request arrives,
 * so deployment values are read at that moment. The ad list names its pictures under the same
 * prefix that serves the list, and that handler draws them with Poster.
 */
#include "platform/host/BuiltInHost.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/net/LocalHost.h"
#include "engine/render/Capture.h"

namespace dustline::BuiltInHost {
namespace {

PerRun<bool> served;

std::string AdList() {
    const std::string base = "local://ads/ad/";
    std::string link = Application::Deployment("inHouseAdLink");
    if (link.empty()) link = "https://dustline.example/more-games";
    // Both adverts share the one link; the numbered placeholders let each argument be used twice.
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<ads counter=\"3\" active=\"true\">\n"
        "  <ad><id>1</id><title>Canyon Climb</title><image>{0}canyon.png</image><link>{1}</link></ad>\n"
        "  <ad><id>2</id><title>Dune Dash</title><image>{0}dunes.png</image><link>{1}</link></ad>\n"
        "</ads>\n",
        base, link);
}

/// A poster in two warm bands with a diagonal stripe, so each advert has a picture of its own.
std::string Poster(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    Picture picture{.width = 256, .height = 128, .rgba = {}};
    picture.rgba.resize(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The remainder keeps the sign of x - 2y, so without the absolute value all pixels
            // with a negative remainder would count as stripe. In row 0 the stripes cover x 0 to
            // 9, 64 to 73 and so on.
            const bool stripe = std::abs((x - 2 * y) % 64) < 10;
            // The upper 64 rows keep the full colour, the lower 64 get 0.7 of it: a red of 214
            // becomes 149, the fraction being cut off.
            const float shade = y < picture.height / 2 ? 1.0f : 0.7f;
            // Rows follow one another at four bytes a pixel, so x 1, y 1 starts at byte (256 + 1)
            // * 4 = 1028.
            std::uint8_t* pixel = &picture.rgba[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4];
            pixel[0] = stripe ? 255 : std::uint8_t(float(red) * shade);
            pixel[1] = stripe ? 240 : std::uint8_t(float(green) * shade);
            pixel[2] = stripe ? 200 : std::uint8_t(float(blue) * shade);
            pixel[3] = 255;
        }
    }
    return Capture::EncodePng(picture);
}

HttpResponse Png(std::string bytes) {
    return {.status = 200, .headers = {{"Content-Type", "image/png"}}, .body = std::move(bytes)};
}

}  // namespace

void Serve() {
    // Later calls in the same run end here, so a client may call this before each request, as
    // RemoteConfigClient::FetchAsync does.
    if (*served) return;
    *served = true;
    LocalHost::Handle("time", [](const HttpRequest&) {
        return HttpResponse{.body = fmt::format("{}", static_cast<std::int64_t>(std::floor(Time::UnixNow())))};
    });
    LocalHost::Handle("probe", [](const HttpRequest&) {
        return HttpResponse{
            .status = 200,
            .headers = {{"Server", std::string(kProbeServerValue)}, {"Content-Type", "text/html"}},
            .body = fmt::format("<!doctype html><html itemscope itemtype=\"http://{}\"><title>Dustline</title></html>",
                                kProbeMarker)};
    });
    LocalHost::Handle("config", [](const HttpRequest&) {
        std::string values = Application::Deployment("remoteValues");
        // An unset value is answered as an empty object, which RemoteConfigClient::ReadValues
        // accepts as no values; an empty body would not be an object.
        return HttpResponse{.headers = {{"Content-Type", "application/json"}}, .body = values.empty() ? "{}" : values};
    });
    LocalHost::Handle("ads/ad/", [](const HttpRequest& request) {
        const std::string path = request.Path();
        if (path == "ads/ad/" + Application::PackageId() + ".xml")
            return HttpResponse{.headers = {{"Content-Type", "text/xml"}}, .body = AdList()};
        if (path == "ads/ad/canyon.png") return Png(Poster(214, 120, 60));
        if (path == "ads/ad/dunes.png") return Png(Poster(230, 180, 90));
        return HttpResponse{.status = 404, .body = "no advert at local://" + path};
    });
    LocalHost::Handle("ads/video/", [](const HttpRequest& request) {
        // What follows the prefix, less a closing ".json", is the unit: "ads/video/bonus.json"
        // gives "bonus".
        std::string unit = request.Path().substr(std::string_view("ads/video/").size());
        if (unit.ends_with(".json")) unit.resize(unit.size() - 5);
        return HttpResponse{
            .headers = {{"Content-Type", "application/json"}},
            .body = fmt::format(R"({{"title": "Dustline", "text": "A sample advert for {}: the canyon road awaits"}})",
                                unit)};
    });
}

}  // namespace dustline::BuiltInHost
