#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scenes.h"
#include "frame/contexts/Contexts.h"
#include "mvc/Context.h"
#include "support/EngineTest.h"

namespace dustline {

/// Opens the game's first scene and runs its start-up.
class MainSceneTest : public EngineTest {
protected:
    /// Opens "Main" and runs frames until the start-up asks for the garage, or stops.
    bool Launch() {
        Scenes::Load("Main");
        return RunUntil([] { return Logged("Loading the garage") || Logged("The start-up stopped"); }, 10) &&
               Logged("Loading the garage");
    }
    static Context& Main() { return *Scenes::FindComponent<MainBootstrap>()->GetContext(); }
    template <class T>
    static T& Get() {
        return Main().GetInjector().Get<T>();
    }
    /// Notes the events of those values that reach the main context from now on, in order.
    template <class E>
    std::vector<E>& Hear(std::initializer_list<E> values) {
        auto heard = std::make_shared<std::vector<E>>();
        kept_.push_back(heard);
        for (E value : values) {
            Main().GetDispatcher().AddListener(
                value, Listener(heard.get(), [list = heard.get(), value](const Event&) { list->push_back(value); }));
        }
        return *heard;
    }

private:
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace dustline
