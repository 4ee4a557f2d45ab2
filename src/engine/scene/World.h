#pragma once

namespace dustline {

/// Every scene object of the running engine, and the frame steps that bring its components to life and update
/// them. The engine's loop calls these hooks in this order: `BeginFrame`, `PhysicsStep` before each physics step,
/// `Update`, `LateUpdate`, and `EndFrame` after the frame has been drawn.
class World {
public:
    /// Pending scene loads and unloads, in the order asked for; then first-frame calls of new components.
    static void BeginFrame();
    /// Before each 50 Hz physics step.
    static void PhysicsStep();
    static void Update();
    static void LateUpdate();
    /// Destroys what was marked for destruction during the frame, and frees the memory of what was destroyed.
    static void EndFrame();
    /// Destroys every object, each with its callbacks, and leaves one empty scene. The engine calls it as it shuts
    /// down.
    static void Clear();

    /// The device's focus, as the input system reports it. Components hear of a change through `OnFocusChanged`,
    /// which a suspension also raises.
    static void SetFocus(bool focused);
    /// The device has focus and no suspension holds the game.
    static bool Focused();

    /// The scene module's own machinery, defined in its sources.
    struct Internals;
};

}  // namespace dustline
