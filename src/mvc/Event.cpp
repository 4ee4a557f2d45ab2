/*
 * Compares event keys and words the errors for payloads of the wrong type.
 */
#include "mvc/Event.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {

bool EventKey::operator==(const EventKey& other) const {
    // A text never equals an enum value. Two enum keys need the same enum as well as the same
    // number.
    if (type_ == nullptr || other.type_ == nullptr) return type_ == other.type_ && text_ == other.text_;
    return value_ == other.value_ && *type_ == *other.type_;
}

void RaiseWrongPayload(const std::type_info& wanted, const std::type_info& found) {
    if (found == typeid(void)) throw Error("the event carries no payload where {} was wanted", TypeName(wanted));
    throw Error("the event carries {} where {} was wanted", TypeName(found), TypeName(wanted));
}

}  // namespace dustline
