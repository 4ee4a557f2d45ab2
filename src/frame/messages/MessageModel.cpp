#include <algorithm>

#include "frame/messages/IMessageModel.h"

namespace dustline {

int MessageModel::UnreadMessageCount() const {
    return static_cast<int>(std::count_if(
        list_.begin(), list_.end(), [](const MessageVo& message) { return message.status == MessageState::Unread; }));
}

}  // namespace dustline
