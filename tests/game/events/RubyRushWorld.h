#pragma once
// The gem tournament over real save files, with the fake clock, the seeded
// random source and the shipped rival-name table.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/io/File.h"
#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/RubyRush.h"
#include "tests/game/core/data/HubWorld.h"

namespace rubytest {

using DT = eng::DateTime;

// Friday 2025-01-10, 00:00: the season made from Wednesday 2025-01-08 on.
inline const DT kFriday(2025, 1, 10);

inline void KeepNames() {
    if (!eng::Resources::Cached("text", "rivalNames"))
        eng::Resources::Keep("text", "rivalNames",
                             std::make_unique<eng::TextAsset>(eng::fs::ReadAllText(
                                 std::string(QB_SOURCE_DIR) + "/content/tables/rivalNames.json")));
}

// Clears the static season left by an earlier test.
inline void ResetSeason() {
    game::RubyRush::startTime = DT::MinValue;
    game::RubyRush::gems = 0;
    game::RubyRush::openStart = false;
    game::RubyRush::winningStreak = 0;
    game::RubyRush::stageReward = 0;
    game::RubyRush::_reward = 0;
    game::RubyRush::robtNameIndex = 0;
    for (auto& r : game::RubyRush::robts()) r = game::GemRobt{};
}

inline hubtest::HubOptions At(DT now) {
    hubtest::HubOptions o;
    o.world.now = now;
    return o;
}

// The board as (name, gems) pairs, top first.
inline std::vector<std::pair<std::string, int>> Board(bool advance) {
    std::vector<game::RubyRush::IPlayer*> rank;
    int index = 0;
    if (advance)
        game::RubyRush::GetRankNew(rank, index);
    else
        game::RubyRush::GetRank(rank, index);
    std::vector<std::pair<std::string, int>> out;
    for (auto* p : rank) out.emplace_back(p->Name(), p->Gems());
    return out;
}

inline int PlayerPlace() {
    std::vector<game::RubyRush::IPlayer*> rank;
    int index = 0;
    game::RubyRush::GetRank(rank, index);
    return index;
}

}  // namespace rubytest
