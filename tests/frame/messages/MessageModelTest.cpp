/*
 * Adds one unread and one read message to an inbox and checks the unread count and that new
 * messages go to the end.
 */
#include "frame/messages/IMessageModel.h"

#include <gtest/gtest.h>

namespace dustline {
namespace {

TEST(MessageModelTest, OnlyUnreadMessagesCount) {
    MessageModel inbox;
    inbox.AddMessage({"Welcome", "Drive safely", MessageState::Unread});
    inbox.AddMessage({"Old news", "", MessageState::Read});
    EXPECT_EQ(inbox.UnreadMessageCount(), 1);
    EXPECT_EQ(inbox.List().back().title, "Old news");
}

}  // namespace
}  // namespace dustline
