#pragma once
// The object animation controller: generic moves and fades of board and
// panel objects.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace game {

class ObjAnimCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static ObjAnimCtrl* GetInstance();

    // Type 1 moves t to the world position (pos, 0), type 2 to the local one,
    // in time seconds from startTime; any other type moves nothing. With
    // isDestory the object goes at the end: an object with an image fades it
    // out over 0.2 s ending 0.2 s before the move does, then is destroyed.
    void objMove(int type, eng::Transform* t, eng::Vector2 pos, float time, float startTime, bool isDestory);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<ObjAnimCtrl> instance;
};

}  // namespace game
