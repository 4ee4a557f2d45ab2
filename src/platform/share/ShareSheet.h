#pragma once

#include <string>

namespace dustline {

/// The share sheet: the text and the link go to the clipboard, and the log says where the picture lies.
namespace ShareSheet {

struct Request {
    std::string text;
    std::string imagePath;  // empty: none
    std::string url;
    std::string subject;
    std::string mimeType = "text/html";
    std::string chooserTitle;
};

void Share(const Request& request);
/// What was shared last in this engine run.
const Request* Last();

}  // namespace ShareSheet
}  // namespace dustline
