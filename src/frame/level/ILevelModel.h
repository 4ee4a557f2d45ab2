#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "frame/level/LevelVo.h"

namespace dustline {

class LevelView;

/// Row k holds level k + 1.
using LevelList = std::vector<std::shared_ptr<LevelVo>>;

/// The level list, the level chosen to play and the level scene while it is loaded.
class ILevelModel {
public:
    virtual ~ILevelModel() = default;

    /// Null until an index within the list has been set.
    virtual const std::shared_ptr<LevelVo>& CurrentLevel() const = 0;
    /// The current level, from 1.
    virtual int CurrentLevelIndex() const = 0;
    /// An index below 2 gives level 1. Beyond the end of the list the index moves on and the current level stays.
    virtual void SetCurrentLevelIndex(int index) = 0;
    virtual const LevelList& GetLevelList() const = 0;
    virtual void SetLevelList(LevelList list) = 0;
    /// The level scene's root view; empty while no level is loaded.
    virtual Ref<LevelView> GetLevelView() const = 0;
    virtual void SetLevelView(Ref<LevelView> view) = 0;
    /// A level was just unlocked and the level map has yet to show it.
    virtual bool UnlockLevel() const = 0;
    virtual void SetUnlockLevel(bool unlock) = 0;

    /// Reads the comma-separated list "Data/<path>": a header line, then one level a line. Without the file the list
    /// is empty. A line with fewer than nine cells or a bad number raises an error that names the file and the line;
    /// the levels before it stay.
    virtual void LoadData(std::string_view path) = 0;
};

}  // namespace dustline
