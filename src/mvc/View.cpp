#include "mvc/View.h"

#include "mvc/Context.h"

namespace dustline {

void View::OnLifeEvent(LifeEvent event) {
    if (event == LifeEvent::FirstFrame) {
        Register();
    } else if (event == LifeEvent::Destroyed && mediator_) {
        // Its listeners go at once; the component itself at the end of the frame.
        if (mediator_->registered_) mediator_->Remove();
        mediator_->attached_ = false;
        Destroy(Ref<Component>(mediator_));
    }
}

void View::Register() {
    if (registered_) return;
    Context* context = Context::Of(*this);
    if (context != nullptr && context->live_) context->AddView(*this);
}

}  // namespace dustline
