#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "frame/messages/IMessageModel.h"
#include "frame/messages/MessageVo.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

enum class MessagesScreenEvent { Close };

/// One row of the inbox: a title, the text, and a mark while the message is unread. No mediator takes it.
class MessageListItem : public View {
public:
    Ref<Label> titleLabel, contentLabel;
    Ref<Image> newIcon;

    void Describe(Members& members) override;
    void SetTitle(const std::string& text);
    void SetContent(const std::string& text);
    /// The mark shows exactly while the message is unread.
    void SetStatus(MessageState status);
    void Show(const MessageVo& message);
};

/// The player's inbox, one row a message from the top, 20 units apart. Escape closes it like its close button.
class MessagesScreenView : public View {
public:
    static constexpr float kRowGap = 20;

    Ref<RectLayout> content;  // holds the rows alone, and grows to them
    Ref<SceneObject> listItemTemplate;

    void Describe(Members& members) override;
    void Add(const MessageVo& message);
    void Clear();

protected:
    void OnUpdate() override;

private:
    void OnCancelClick() { dispatcher.Dispatch(MessagesScreenEvent::Close); }
};

class MessagesScreenMediator : public Mediator<MessagesScreenView> {
    Inject<IMessageModel> messageModel{this};

    void OnRegister() override;
    void OnClose();
};

/// Places `row` as the `count`-th row (from 1) under a list's content, `gap` units below the one before, stretched
/// across it, and makes the content tall enough for all of them.
void StackRow(RectLayout& content, SceneObject& row, int count, float gap);

}  // namespace dustline
