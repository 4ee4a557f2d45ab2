#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace dustline {

class Context;

/// Base of a scene's bootstrap: the component that owns its context. The context is built and started once the whole
/// scene has been created, and goes with this component. Routines that must outlive other scenes run on it.
class ContextRoot : public Component {
public:
    ContextRoot();
    ~ContextRoot() override;

    /// Null before the context is built.
    Context* GetContext() const { return context_.get(); }
    /// The view classes that its context mediates, read from a context of its kind that maps its bindings and never
    /// starts. For checking content; the bindings may set process-wide values as a start would.
    std::vector<const std::type_info*> MediatedViews();

protected:
    virtual std::unique_ptr<Context> CreateContext() = 0;

private:
    void OnAssembled() final;
    void OnLifeEvent(LifeEvent event) final;

    std::unique_ptr<Context> context_;
};

/// A bootstrap for one context class: `class MainBootstrap : public Bootstrap<MainContext> {};`
template <class ContextType>
class Bootstrap : public ContextRoot {
protected:
    std::unique_ptr<Context> CreateContext() override { return std::make_unique<ContextType>(*this); }
};

}  // namespace dustline
