#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Holds the game's icon for the scene that shows it; it does nothing else.
class ApplicationIcon final : public Component {
public:
    std::shared_ptr<Texture> Icon;

    void Describe(Members& members) override;
};

/// Tiles its object's sprite to the right as the object is created: as many tiles as the sprite is metres wide in the
/// world (rounded, halves to the even number, at least one), each of the sprite's unscaled width, under its object;
/// its own sprite is then hidden.
class RepeatSpriteBoundary final : public Component {
protected:
    void OnCreate() override;
};

/// How many tiles a width in metres makes: the nearest whole number, a half going to the even neighbour, at least one.
int TileCount(float width);

}  // namespace dustline
