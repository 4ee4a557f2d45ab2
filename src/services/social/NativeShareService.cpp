/*
 * Reduces both forms of a share request to one call to the share sheet: the picture form saves a
 * PNG and passes its path to the path form, while the social sign-in beside it only throws.
 */
#include "services/social/NativeShareService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Capture.h"
#include "engine/render/Texture.h"
#include "platform/share/ShareSheet.h"

namespace dustline {

void NativeShareService::Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
                               const std::string&) {
    ShareSheet::Share({.text = shareText,
                       .imagePath = imagePath,
                       .url = url,
                       .subject = Application::ProductName(),
                       .mimeType = "text/html",
                       .chooserTitle = "Select sharing app"});
}

void NativeShareService::Share(const std::string& shareText, const Texture& image, const std::string& url,
                               const std::string& subject) {
    const std::string path = Application::DataFolder() + "/screenshot.png";
    // The file has to be written before the call below, because the sheet receives only its path
    // and not the pixels.
    Capture::SavePng({.width = image.Width(), .height = image.Height(), .rgba = image.Pixels()}, path);
    Share(shareText, path, url, subject);
}

void FacebookService::Login() { throw Error("social sign-in is not implemented"); }

void FacebookService::Logout() { throw Error("social sign-out is not implemented"); }

}  // namespace dustline
