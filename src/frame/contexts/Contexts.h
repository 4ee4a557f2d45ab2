#pragma once

#include "mvc/Context.h"

// The wiring of every scene of the game's flow. The main context is the root for the whole process: it owns the
// models and services, mediates the screens and panels, binds the application-wide events to their commands and
// relays the game's, screens' and ads' events between all contexts. Each later context binds its own scene.
namespace dustline {

class MainContext : public Context {
public:
    static constexpr int kFrameRate = 30;
    using Context::Context;

protected:
    void MapBindings() override;
};

/// The garage scene, in the middle layer.
class GarageContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override;
};

/// The level map, in the middle layer.
class RouteContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override;
};

/// The level scene, in the middle layer, new with every level load. Its run commands answer only during a level.
class LevelContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override;
};

/// A level's environment, in the background layer, kept while the next level shares it.
class EnvironmentContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override;
};

class MainBootstrap : public Bootstrap<MainContext> {};
class GarageBootstrap : public Bootstrap<GarageContext> {};
class RouteBootstrap : public Bootstrap<RouteContext> {};
class EnvironmentBootstrap : public Bootstrap<EnvironmentContext> {};

/// Also switches off, on its first frame, the lights that the level scene holds then; the environment lights it.
class LevelBootstrap : public Bootstrap<LevelContext> {
    void OnFirstFrame() override;
};

}  // namespace dustline
