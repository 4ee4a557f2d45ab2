#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dustline::bake {

/// A component class that code adds, and where: one that no template or scene places, or a view that code adds in
/// the scenes whose context binds it.
struct MadeByCode {
    std::string_view component;
    std::string_view reason;
};

/// The game's list, in MadeByCode.cpp: a class goes there only when code, and no template or scene, puts it where
/// it is needed.
std::span<const MadeByCode> MadeByCodeList();

/// What the wiring check compares: the classes that the program registers, those that the content places, and what
/// each scene's context mediates.
struct Wiring {
    std::vector<std::string> registered;
    std::span<const MadeByCode> madeByCode;
    std::set<std::string> placed;  // by some template or scene
    struct SceneContext {
        std::string scene;                  // the file whose bootstrap makes the context
        std::vector<std::string> mediated;  // the view classes that the context binds
        std::set<std::string> placed;       // the classes that the scene itself holds
    };
    std::vector<SceneContext> contexts;
    std::set<std::string> placedByTemplates;  // classes that templates other than scenes hold
};

/// One line for each class that is registered but neither placed nor listed, listed twice, or listed and not
/// registered; and for each view that a context binds but neither its scene nor any template
/// holds (templates are placed at run time into the scene that asks for them), unless code makes it.
std::vector<std::string> WiringFaults(const Wiring& wiring);

}  // namespace dustline::bake
