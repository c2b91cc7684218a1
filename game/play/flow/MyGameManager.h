#pragma once
// The game-flow controller of the main scene.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/net/HttpRequest.h"
#include "game/play/flow/GameState.h"

namespace game {

class MyGameManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static MyGameManager* GetInstance();

    GameState gameState = GameState::Selecting;
    bool gameStart = false;  // the first stock card of the level has been played
    bool isFertileFieldMode = false;  // the fertile-field screen is open

    // A card value 0..51 for a new ball card.
    int GetBallCardMatchValue();

    // The gift-code request while it runs.
    std::shared_ptr<eng::HttpRequest> giftCodeRequest;
    // Aborts and drops the gift-code request.
    void CancelGiftCodeRequest();

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<MyGameManager> instance;
};

}  // namespace game
