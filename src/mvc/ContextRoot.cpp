/*
 * Builds the scene's context once the scene is assembled, starts it unless it asks for a manual
 * start, and drops it when the component is destroyed.
 */
#include "mvc/ContextRoot.h"

#include "mvc/Context.h"

namespace dustline {

ContextRoot::ContextRoot() = default;

ContextRoot::~ContextRoot() = default;

void ContextRoot::OnAssembled() {
    context_ = CreateContext();
    if (context_->startup_ == Context::Startup::Automatic) context_->Start();
}

std::vector<const std::type_info*> ContextRoot::MediatedViews() {
    const std::unique_ptr<Context> context = CreateContext();
    context->MapBindings();
    std::vector<const std::type_info*> views;
    // These pointers outlive the temporary context, since type information lasts as long as the
    // program.
    for (const auto& [view, factory] : context->mediations_) views.push_back(view);
    return views;
}

void ContextRoot::OnLifeEvent(LifeEvent event) {
    if (event == LifeEvent::Destroyed) context_.reset();
}

}  // namespace dustline
