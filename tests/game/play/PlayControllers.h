#pragma once
// The controllers a level is dealt and played through, on one scene object:
// the level loader with its streak bonus, the game flow, the card rules, the
// card animations, the obstacle rules and the board layout.
#include "engine/core/GameObject.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/StreakBonus.h"

namespace playtest {

struct PlayControllers {
    game::LevelManager* levels = nullptr;
    game::MyGameManager* flow = nullptr;
    game::StreakBonus* streak = nullptr;
    game::CardCtrl* cards = nullptr;
    game::CardAnimCtrl* anim = nullptr;
    game::InterfaceCtrl* layout = nullptr;
};

inline PlayControllers AddPlayControllers(const eng::Ref<eng::GameObject>& root) {
    PlayControllers c;
    c.levels = root->AddComponent<game::LevelManager>().Get();
    c.flow = root->AddComponent<game::MyGameManager>().Get();
    c.streak = root->AddComponent<game::StreakBonus>().Get();
    c.levels->streakBonus = c.streak;
    c.cards = root->AddComponent<game::CardCtrl>().Get();
    c.anim = root->AddComponent<game::CardAnimCtrl>().Get();
    root->AddComponent<game::ObstacleCardCtrl>();
    c.layout = root->AddComponent<game::InterfaceCtrl>().Get();
    return c;
}

}  // namespace playtest
