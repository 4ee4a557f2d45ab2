#pragma once

#include <string>

namespace dustline {

enum class MessageState { Unread, Read };

/// One message of the inbox.
struct MessageVo {
    std::string title;
    std::string content;
    MessageState status = MessageState::Unread;
};

}  // namespace dustline
