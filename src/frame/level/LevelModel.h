#pragma once

#include "frame/level/ILevelModel.h"

namespace dustline {

class LevelModel final : public ILevelModel {
public:
    const std::shared_ptr<LevelVo>& CurrentLevel() const override { return currentLevel_; }
    int CurrentLevelIndex() const override { return index_; }
    void SetCurrentLevelIndex(int index) override;
    const LevelList& GetLevelList() const override { return levelList_; }
    void SetLevelList(LevelList list) override { levelList_ = std::move(list); }
    Ref<LevelView> GetLevelView() const override { return levelView_; }
    void SetLevelView(Ref<LevelView> view) override { levelView_ = view; }
    bool UnlockLevel() const override { return unlockLevel_; }
    void SetUnlockLevel(bool unlock) override { unlockLevel_ = unlock; }

    void LoadData(std::string_view path) override;

private:
    std::shared_ptr<LevelVo> currentLevel_;
    int index_ = 0;
    LevelList levelList_;
    Ref<LevelView> levelView_;
    bool unlockLevel_ = false;
};

/// Appends the levels of a comma-separated list to `list`, as `LoadData` reads it; `file` names it in errors. The
/// levels before a bad line stay in the list.
void ParseLevelList(std::string_view text, std::string_view file, LevelList& list);

}  // namespace dustline
