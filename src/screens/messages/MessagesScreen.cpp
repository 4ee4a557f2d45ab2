/*
 * Fills the inbox with a row for each message and closes it again. On registering, the mediator
 * hands the model's messages to the view one by one; the view clones its template under the
 * content, stacks the clone below the earlier rows and lets the row's own item fill in the texts.
 * Closing runs the other way: the view raises an event, and the mediator changes the screen, plays
 * the click and destroys the object.
 */
#include "screens/messages/MessagesScreen.h"

#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"
#include "screens/widgets/DestroyChildren.h"

namespace dustline {
namespace {

const Registered<MessageListItem> kMessageListItem;
const Registered<MessagesScreenView> kMessagesScreenView;

}  // namespace

// `count` includes the row itself. With a height of 100, a gap of 20 and a count of 3, the row
// sits at -240 and the content becomes 340 high. Earlier rows are taken to be as tall as this one,
// since no other height is looked at.
void StackRow(RectLayout& content, SceneObject& row, int count, float gap) {
    const Ref<RectLayout> rect = row.Get<RectLayout>();
    if (!rect) return;
    const float height = rect->Size().y;
    // Anchors and pivot lie on the top edge, so a negative y measures down from the content's top;
    // a zero width delta keeps the row as wide as the content.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta.x = 0;
    rect->anchoredPosition = {0, -(height + gap) * static_cast<float>(count - 1)};
    rect->Apply();
    content.sizeDelta.y = height * static_cast<float>(count) + gap * static_cast<float>(count - 1);
    content.Apply();
}

void MessageListItem::Describe(Members& members) {
    members.Field("TitleLabel", titleLabel);
    members.Field("ContentLabel", contentLabel);
    members.Field("NewIcon", newIcon);
}

void MessageListItem::SetTitle(const std::string& text) {
    if (titleLabel) titleLabel->SetText(text);
}

void MessageListItem::SetContent(const std::string& text) {
    if (contentLabel) contentLabel->SetText(text);
}

void MessageListItem::SetStatus(MessageState status) {
    if (newIcon) newIcon->Owner().SetActive(status == MessageState::Unread);
}

void MessageListItem::Show(const MessageVo& message) {
    SetTitle(message.title);
    SetContent(message.content);
    SetStatus(message.status);
}

void MessagesScreenView::Describe(Members& members) {
    members.Field("Content", content);
    members.Field("ListItemTemplate", listItemTemplate);
    members.Handler("OnCancelClick", &MessagesScreenView::OnCancelClick);
}

void MessagesScreenView::Add(const MessageVo& message) {
    if (!content || !listItemTemplate) return;
    SceneObject& row = Instantiate(*listItemTemplate, Ref<Transform>(&content->GetTransform()));
    row.SetActive(true);
    // The children are counted after the clone is added, so the first row gets 1 and an offset of
    // 0.
    StackRow(*content, row, content->GetTransform().ChildCount(), kRowGap);
    if (Ref<MessageListItem> item = row.Get<MessageListItem>()) item->Show(message);
}

// The content keeps its height until the next `Add`, which works it out again from the number of
// children; old rows still there would push new ones down.
void MessagesScreenView::Clear() {
    if (!content) return;
    DestroyChildrenNow(content->GetTransform());
}

void MessagesScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) OnCancelClick();
}

void MessagesScreenMediator::OnRegister() {
    Listen(view->dispatcher, MessagesScreenEvent::Close, &MessagesScreenMediator::OnClose);
    for (const MessageVo& message : messageModel->List()) view->Add(message);
}

void MessagesScreenMediator::OnClose() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    // The object goes last, once both events have been sent through this mediator.
    Destroy(Ref<SceneObject>(&view->Owner()));
}

}  // namespace dustline
