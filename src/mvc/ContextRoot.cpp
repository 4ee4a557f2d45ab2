#include "mvc/ContextRoot.h"

#include "mvc/Context.h"

namespace dustline {

ContextRoot::ContextRoot() = default;

ContextRoot::~ContextRoot() = default;

void ContextRoot::OnAssembled() {
    context_ = CreateContext();
    if (context_->startup_ == Context::Startup::Automatic) context_->Start();
}

void ContextRoot::OnLifeEvent(LifeEvent event) {
    if (event == LifeEvent::Destroyed) context_.reset();
}

}  // namespace dustline
