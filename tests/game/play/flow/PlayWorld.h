#pragma once
// A play screen for the flow tests: the controllers of the level, the board
// and HUD objects, a camera and the input switch; levels are written inline
// and entered as the entry dialog's OK enters them, then played through taps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/test/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelStart.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreen.h"
#include "game/ui/TipsPanel.h"
#include "game/core/data/TaskDate.h"
#include "tests/game/play/PlayControllers.h"

namespace flowtest {

// One card of a level file.
struct C {
    int id;
    int x, y;
    int type;
    int rank = 0, suit = 0;
    std::vector<int> covers = {};
    int rotation = 0;
};

inline std::string CardJson(const C& c) {
    std::string covers;
    for (size_t i = 0; i < c.covers.size(); ++i) covers += (i ? "," : "") + std::to_string(c.covers[i]);
    return "{\"id\":" + std::to_string(c.id) + ",\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) +
           ",\"rotation\":" + std::to_string(c.rotation) + ".0,\"rank\":" + std::to_string(c.rank) + ",\"suit\":" + std::to_string(c.suit) +
           ",\"covers\":[" + covers + "],\"type\":" + std::to_string(c.type) + ",\"faceUp\":" +
           (c.covers.empty() ? "1" : "0") + ",\"lockSuits\":[],\"isLadder\":false}";
}

// A one-list level: the cards, the listed stock (rank, suit; drawn first
// first) and the stock size, and the rope pairs.
inline std::string LevelJson(const std::vector<C>& cards, const std::vector<std::pair<int, int>>& stock,
                             int handCardCount, const std::vector<std::pair<int, int>>& pairs = {}, int mode = 0) {
    std::string list, hand, ropes;
    for (size_t i = 0; i < cards.size(); ++i) list += (i ? "," : "") + CardJson(cards[i]);
    for (size_t i = 0; i < stock.size(); ++i)
        hand += std::string(i ? "," : "") + "{\"rank\":" + std::to_string(stock[i].first) +
                ",\"suit\":" + std::to_string(stock[i].second) + "}";
    for (size_t i = 0; i < pairs.size(); ++i)
        ropes += std::string(i ? "," : "") + "{\"A\":" + std::to_string(pairs[i].first) +
                 ",\"B\":" + std::to_string(pairs[i].second) + "}";
    return "{\"PanelSetting\":{\"PanelWidth\":0.0},\"GameSetting\":{\"gameModel\":" + std::to_string(mode) +
           ",\"handCardCount\":" + std::to_string(handCardCount) +
           ",\"ballCardCount\":0},\"GameDocuments\":{\"Pairs\":[" + ropes + "],\"HandCardList\":[" + hand +
           "],\"BallCardList\":[],\"task\":[],\"Board\":[{\"CardList\":[" + list + "]}]}}";
}

class PlayWorld {
public:
    eng::test::World world;
    game::Model* model = nullptr;
    game::MyGameManager* flow = nullptr;
    game::CardAnimCtrl* anim = nullptr;
    game::CardCtrl* cards = nullptr;
    game::LevelManager* levels = nullptr;

    PlayWorld() {
        auto root = eng::GameObject::Create("Play");
        const playtest::PlayControllers play = playtest::AddPlayControllers(root);
        levels = play.levels;
        flow = play.flow;
        cards = play.cards;
        anim = play.anim;
        model = root->AddComponent<game::Model>().Get();
        auto hub = eng::GameObject::Create("Ctrl")->AddComponent<game::Ctrl>(false);
        hub->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto camera = eng::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
        eng::GameObject::Create("PlayScreen")->AddComponent<game::PlayScreen>();
        // Levels 1 to 10 open, none won.
        auto* progress = game::LevelDate::GetInstance();
        game::LevelDate::LEVEL_COUNT = 10;
        progress->levelStarMark.Clear();
        for (int i = 0; i < 10; ++i) progress->levelStarMark.Add(i < 5 ? 0 : -1);
        world.Step();
        // Dealt values stay: no draw steering and no easy games due. The
        // steering tests switch these on.
        flow->isCheat = false;
        // The one-time undo and ball tips stop play; tests that want them switch them back on.
        game::TaskDate::GetInstance()->isHaveRevokeTips = true;
        game::TaskDate::GetInstance()->m_IsBallCardStartTips = true;
        game::TipsPanel::GetInstance()->isRevokeTipsOn = true;
        // So do the first-time tips of a move's cards, the +5 tip, the card-slot tip
        // and the fertile-field challenge tip.
        game::TaskDate* task = game::TaskDate::GetInstance();
        task->IsBallCardGameTips(true);
        task->IsDoublePointCardGameTips(true);
        task->IsReflectionCardTips(true);
        task->IsRopeCardTips(true);
        task->IsHaveAdd5Tips(true);
        task->IsFerTileFieldChallengeTips(true);
        eng::List<bool> boosterTips = task->IsHaveDaoJuTips();
        while (boosterTips.Count() <= 3) boosterTips.Add(false);
        boosterTips[3] = true;
        task->IsHaveDaoJuTips(boosterTips);
        game::PlayerInfo::GetInstance()->EasyGameCount(0);
        game::PlayerInfo::GetInstance()->IsTodayFirstGame(false);
    }

    bool Enter(const std::string& json, int level = 5) { return game::LevelStart::EnterWithText(level, json); }

    // Enters the level and runs the deal to its first draw.
    void Deal(const std::string& json, int level = 5) {
        ASSERT_TRUE(Enter(json, level));
        ASSERT_TRUE(world.RunUntil([&] { return flow->gameState == game::GameState::Gaming && Settled(); }, 10));
    }

    bool Settled() const {
        if (anim->isJumping || anim->isFlopingHandCard || anim->isAddCarding || anim->isAddCardTweening ||
            anim->isPairing || anim->isDoubleWildCarding)
            return false;
        for (const auto& c : model->fieldCard)
            if (c && c->cardState != game::CardState::none) return false;
        return true;
    }

    game::Card* Card(int id) const { return model->GetCardById(id); }
    game::Card* Open() const { return cards->currentCard.Get(); }

    // A real tap at the card's centre under the camera.
    void Tap(const game::Card* card) {
        ASSERT_NE(card, nullptr);
        eng::Vector3 s = eng::Camera::Main()->WorldToScreenPoint(card->GetTransform()->Position());
        world.PointerDown({s.x, s.y});
        world.PointerUp({s.x, s.y});
    }
    void TapAndSettle(const game::Card* card) {
        Tap(card);
        ASSERT_TRUE(world.RunUntil([&] { return Settled(); }, 10));
    }
};

}  // namespace flowtest
