/*
 * Keeps a label's text matched to a translation key: the text is looked up on creation, on a new
 * key and when the language changes.
 */
#include "screens/widgets/Translate.h"

#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/ui/Label.h"

namespace dustline {
namespace {

const Registered<Translate> kTranslate;

}  // namespace

void Translate::Describe(Members& members) {
    members.Field("Key", Key);
    members.Handler("SetTranslation", &Translate::SetTranslation);
    members.Handler("OnLanguageChange", &Translate::OnLanguageChange);
}

void Translate::OnCreate() {
    label_ = Owner().Get<Label>();
    if (label_) {
        // An unset key falls back on the object's name, then on the text the label was made with.
        // It has to be settled before the first lookup below.
        if (Key.empty()) Key = Owner().Name();
        if (Key.empty()) Key = label_->Text();
        Localisation::LanguageChanged().Connect(*this, [this] { OnLanguageChange(); });
    }
    SetTranslation();
}

void Translate::SetKey(std::string key) {
    Key = std::move(key);
    SetTranslation();
}

void Translate::SetTranslation() {
    // Without a label there is nothing to write on, though `SetKey` still stores the key.
    if (!label_) return;
    // A right-to-left language without the text keeps what the label shows rather than a raw key.
    if (Localisation::IsRightToLeft()) {
        if (const std::string* text = Localisation::Find(Key)) label_->SetText(*text);
        return;
    }
    label_->SetText(Localisation::Text(Key));
}

}  // namespace dustline
