#pragma once
// A play scene for the board tests: the model with its card pool, the board
// fields, the stock area, a ball basket of 12 balls, the controllers the
// board rules read and a play-panel atlas holding every face sprite.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/test/World.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/CardType.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/rules/BallBasket.h"
#include "game/ui/PlayPanel.h"
#include "tests/game/play/PlayControllers.h"

namespace boardtest {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string FixturePath(const std::string& name) {
    return std::string(QB_SOURCE_DIR) + "/tests/game/play/board/fixtures/" + name;
}

// Every sprite name a card face uses.
inline std::vector<std::string> FaceSpriteNames() {
    std::vector<std::string> names;
    for (int r = 1; r <= 13; ++r)
        for (std::string letter : {"r", "b"}) {
            names.push_back(letter + std::to_string(r));
            names.push_back("s" + letter + std::to_string(r));
        }
    for (int s = 1; s <= 4; ++s) {
        names.push_back("s" + std::to_string(s));
        names.push_back("bs" + std::to_string(s));
    }
    for (int n = 1; n <= 5; ++n) names.push_back("特殊玩法-加牌+" + std::to_string(n));
    for (int i = 0; i <= 2; ++i) names.push_back("奖励金币" + std::to_string(i));
    for (const char* n : {"特殊玩法-加牌牌底-new2+2px", "游戏中-功能牌-wild-new2+2px", "虫子牌", "小鸟牌", "随机牌",
                          "风车牌", "风车牌牌背"})
        names.push_back(n);
    return names;
}

class BoardScene {
public:
    eng::test::World world;
    std::shared_ptr<eng::Texture2D> texture = std::make_shared<eng::Texture2D>(1, 1);
    std::unique_ptr<eng::SpriteAtlas> atlas = std::make_unique<eng::SpriteAtlas>();
    std::vector<std::unique_ptr<eng::Sprite>> backgrounds;  // cardBgs 0 to 5
    game::Model* model = nullptr;
    game::CardPool* pool = nullptr;
    game::InterfaceCtrl* layout = nullptr;
    game::PlayPanel* panel = nullptr;
    game::BallBasket* basket = nullptr;
    game::LevelManager* levels = nullptr;
    game::MyGameManager* flow = nullptr;
    game::StreakBonus* streak = nullptr;

    BoardScene() {
        atlas->SetName("PlayPanelUI");
        for (const auto& name : FaceSpriteNames()) atlas->Add(name, eng::Sprite::Create(texture, {0, 0, 1, 1}));

        auto ui = eng::GameObject::Create("PlayScene");
        const playtest::PlayControllers play = playtest::AddPlayControllers(ui);
        levels = play.levels;
        flow = play.flow;
        streak = play.streak;
        layout = play.layout;

        // The board carries the fields in board units (1/100 of a world unit).
        auto board = eng::GameObject::Create("board", ui);
        board->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        layout->board = board;
        for (int i = 0; i < 4; ++i) layout->fields.push_back(eng::GameObject::Create("field" + std::to_string(i), board));
        auto basketGo = eng::GameObject::Create("BallBasket", board);
        basket = basketGo->AddComponent<game::BallBasket>().Get();
        for (int i = 0; i < 12; ++i) basket->ballCardPoss.push_back(eng::GameObject::Create("ball" + std::to_string(i), basketGo));
        layout->ballBasket = basket;

        auto modelGo = eng::GameObject::Create("Model", ui);
        model = modelGo->AddComponent<game::Model>().Get();
        // The card pool's object lies where board list 0 is shown.
        auto poolGo = eng::GameObject::Create("CardPool", layout->fields[0]);
        pool = poolGo->AddComponent<game::CardPool>().Get();
        model->cardPool = pool;
        model->cardPoolObj = poolGo;
        model->atlasPlayPanelUI = atlas.get();
        for (int i = 0; i < 6; ++i) {
            backgrounds.push_back(eng::Sprite::Create(texture, {0, 0, 1, 1}));
            backgrounds.back()->SetName("bg" + std::to_string(i));
            model->cardBgs.push_back(backgrounds.back().get());
        }

        auto panelGo = eng::GameObject::Create("PlayPanel", ui);
        panel = panelGo->AddComponent<game::PlayPanel>().Get();
        panel->handCardField = eng::GameObject::Create("handCardField", panelGo);
        panel->awardCardField = eng::GameObject::Create("awardCardField", panelGo);
        world.Step();
    }

    game::PushConfigTest Level(const std::string& json, const std::string& name = "inline") {
        game::PushConfigTest level;
        EXPECT_TRUE(game::LevelFile::Read(json, name, level)) << json;
        return level;
    }

    game::PushConfigTest Fixture(const std::string& name) { return Level(ReadText(FixturePath(name)), name); }

    // Deals a level through the level loader: a map level, no challenge and
    // not a first try (so no ball cards), stopped before the deal's opening pose.
    void Deal(const game::PushConfigTest& level) { levels->GenerateCards(level, false, false); }

    // Reads, checks and deals a level text; false when it was rejected.
    bool LoadAndDeal(const std::string& json) {
        game::PushConfigTest level;
        if (!game::LevelFile::Read(json, "inline", level)) return false;
        Deal(level);
        return true;
    }

    // A free, face-up board card of list 0 with the given values.
    game::Card* Board(int suit, int rank, int type = game::CardType::FixedCard) {
        game::Card* c = model->GenerateCard(game::CardType::FixedCard, 0);
        c->type = type;
        c->suit = suit;
        c->rank = rank;
        c->tokenFactor = game::TokenFactor::Free;
        c->faceUp = 1;
        return c;
    }

    game::Card* Find(int id) const { return model->GetCardById(id); }
};

}  // namespace boardtest
