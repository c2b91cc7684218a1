// The side of its button the player head stands on, chosen so that it does
// not cover the neighbouring level buttons.
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"

namespace game {

namespace {

struct Area {
    float x, y, w, h;  // lower-left corner and size
};

// Strict overlap: areas that only touch at an edge do not meet.
bool Meets(const Area& a, const Area& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

int MainPanel::HeadSide(eng::Vector2 at, std::span<const eng::Vector2> neighbours) {
    const float x = at.x, y = at.y;
    const Area sides[4] = {
        {x - 59, y + 64, 118, 136},   // above
        {x - 59, y - 160, 118, 136},  // below
        {x - 198, y - 35, 120, 138},  // left
        {x + 78, y - 35, 120, 138},   // right
    };
    for (int side = 0; side < 4; ++side) {
        bool free = true;
        for (const eng::Vector2& n : neighbours) free = free && !Meets(sides[side], {n.x - 50, n.y - 38, 100, 97});
        if (free) return side;
    }
    return 0;
}

bool MainPanel::SetHeadDirection(int levelId, bool set) {
    LevelManager* levels = LevelManager::getinstance();
    Level* button = levels->GetLevelByIDInCurrentLevels(levelId, true);
    if (!button) return false;
    // Only this map's buttons are neighbours.
    std::vector<eng::Vector2> neighbours;
    for (int id : {levelId - 1, levelId + 1}) {
        if (id < levels->lowIndex || id > levels->highIndex) continue;
        if (Level* n = levels->GetLevelByIDInCurrentLevels(id, true)) {
            const eng::Vector3 p = n->GetTransform()->LocalPosition();
            neighbours.push_back({p.x, p.y});
        }
    }
    const eng::Vector3 p = button->GetTransform()->LocalPosition();
    const int side = HeadSide({p.x, p.y}, neighbours);
    const auto& picture = heads[static_cast<size_t>(side)];
    const bool changes = picture ? !picture->ActiveSelf() : side != headSide;
    if (set) {
        headSide = side;
        for (size_t i = 0; i < heads.size(); ++i)
            if (heads[i]) heads[i]->SetActive(static_cast<int>(i) == side);
    }
    return changes;
}

void MainPanel::SetHeadDirectionAni(int levelId) {
    if (!head) return;
    eng::Transform* t = head->GetTransform();
    eng::Ref<MainPanel> self(this);
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::Scale(t, 0.f, 0.25f))
        .AppendCallback([self, levelId] {
            if (self) self->SetHeadDirection(levelId, true);
        })
        .Append(eng::Tweens::Scale(t, 1.f, 0.25f))
        .SetId("HeadDirection");
}

}  // namespace game
