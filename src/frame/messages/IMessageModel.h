#pragma once

#include <vector>

#include "frame/messages/MessageVo.h"

namespace dustline {

/// The player's inbox, held in memory for the run of the app.
class IMessageModel {
public:
    virtual ~IMessageModel() = default;

    virtual int UnreadMessageCount() const = 0;
    /// At the end.
    virtual void AddMessage(MessageVo message) = 0;
    virtual const std::vector<MessageVo>& List() const = 0;
};

class MessageModel final : public IMessageModel {
public:
    int UnreadMessageCount() const override;
    void AddMessage(MessageVo message) override { list_.push_back(std::move(message)); }
    const std::vector<MessageVo>& List() const override { return list_; }

private:
    std::vector<MessageVo> list_;
};

}  // namespace dustline
