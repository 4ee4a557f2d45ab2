/*
 * Registers and removes a mediator as its object is enabled, disabled or destroyed, for as long as
 * it is attached.
 */
#include "mvc/Mediator.h"

#include "engine/core/Log.h"

namespace dustline {

void MediatorBase::OnLifeEvent(LifeEvent event) {
    if (!attached_) return;
    switch (event) {
        case LifeEvent::Enabled:
            if (RegistersWhileActive() && !registered_) Register();
            break;
        case LifeEvent::Disabled:
            if (RegistersWhileActive() && registered_) Remove();
            break;
        case LifeEvent::Destroyed:
            if (registered_) Remove();
            attached_ = false;
            break;
        default: break;
    }
}

void MediatorBase::Register() {
    registered_ = true;
    OnRegister();
}

void MediatorBase::Remove() {
    // Cleared first, so `OnRemove` already sees it as unregistered. An error there does not keep
    // the routines or listeners.
    registered_ = false;
    Guarded([this] { OnRemove(); });
    StopRoutines();
    subscriptions_.Clear();
}

}  // namespace dustline
