// The obstacle overlays' templates: the numbered card's frame with its two
// arrows, the bomb with its count and glow, the mirror with its light streak,
// shards and crack stages, the ice with its layer pieces and chips, the rope
// with its band and lock icons, the rope's anchor and the ladder picture.
// Pictures are painted placeholders at board units (one pixel per unit).
#include "game/ui/PlayScreenObstacles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/play/board/Model.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/RopeImage.h"

namespace game {

namespace {

void AddPicture(eng::SpriteAtlas& atlas, const std::string& name, const std::string& painted) {
    if (atlas.Has(name)) return;
    eng::render::Picture pic = eng::render::PaintSprite(painted);
    auto tex = std::make_shared<eng::Texture2D>(pic.width, pic.height);
    tex->Pixels() = pic.rgba;
    tex->Apply();
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)},
                                        {0.5f, 0.5f}, 1));
}

// A flat picture w x h in one colour, with a darker rim.
void AddFlat(eng::SpriteAtlas& atlas, const std::string& name, int w, int h, eng::Color32 fill, eng::Color32 rim,
             int border = 3) {
    if (atlas.Has(name)) return;
    auto tex = std::make_shared<eng::Texture2D>(w, h);
    auto& px = tex->Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            const eng::Color32 c = edge ? rim : fill;
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        }
    tex->Apply();
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 1));
}

eng::Ref<eng::SpriteRenderer> Picture(const std::string& name, eng::GameObject* parent, eng::SpriteAtlas& atlas,
                                      const std::string& sprite, eng::Vector3 local, int order,
                                      eng::Color color = eng::Color::White()) {
    auto r = eng::GameObject::Create(name, parent)->AddComponent<eng::SpriteRenderer>();
    r->sprite = atlas.GetSprite(sprite);
    r->sortingOrder = order;
    r->color = color;
    r->GetTransform()->SetLocalPosition(local);
    return r;
}

}  // namespace

std::vector<std::string> ObstacleSpriteNames() {
    std::vector<std::string> names;
    for (int n = 0; n <= 20; ++n) names.push_back(Boom::kNumSprite + std::to_string(n));
    for (const char* n : {kBoomSprite, kBoomTips, kFrameSprite, kRedArrow, kBlackArrow, kMirrorSprite, kMirrorLight,
                          kMirrorShards, kIcePiece, kIceChip, kRopeBand, kLockOpen, kLockClosed, kLadderSprite})
        names.push_back(n);
    for (int i = 0; i < 4; ++i) names.push_back(kMirrorCrack + std::to_string(i));
    return names;
}

void AddObstacleSprites(eng::SpriteAtlas& atlas) {
    for (int n = 0; n <= 20; ++n) AddPicture(atlas, Boom::kNumSprite + std::to_string(n), "sr" + std::to_string(std::max(1, std::min(n, 13))));
    AddFlat(atlas, kBoomSprite, 64, 64, {40, 40, 48, 255}, {230, 90, 40, 255}, 4);
    AddFlat(atlas, kBoomTips, 120, 120, {255, 60, 40, 110}, {255, 60, 40, 0}, 10);
    AddFlat(atlas, kFrameSprite, 146, 224, {0, 0, 0, 0}, {230, 170, 40, 255}, 5);
    AddFlat(atlas, kRedArrow, 14, 28, {220, 50, 50, 255}, {150, 20, 20, 255}, 2);
    AddFlat(atlas, kBlackArrow, 14, 28, {40, 40, 40, 255}, {10, 10, 10, 255}, 2);
    AddFlat(atlas, kMirrorSprite, 136, 214, {190, 220, 240, 200}, {120, 160, 190, 255}, 4);
    AddFlat(atlas, kMirrorLight, 30, 240, {255, 255, 255, 120}, {255, 255, 255, 60}, 4);
    AddFlat(atlas, kMirrorShards, 60, 60, {200, 230, 250, 200}, {120, 160, 190, 255}, 3);
    for (int i = 0; i < 4; ++i)
        AddFlat(atlas, kMirrorCrack + std::to_string(i), 140, 218, {static_cast<uint8_t>(200 - 30 * i), 225, 245, 255},
                {100, 130, 160, 255}, 4 + 4 * i);
    AddFlat(atlas, kIcePiece, 70, 109, {170, 220, 255, 150}, {230, 245, 255, 220}, 3);
    AddFlat(atlas, kIceChip, 12, 12, {220, 240, 255, 230}, {170, 210, 240, 255}, 2);
    AddFlat(atlas, kRopeBand, 40, 20, {150, 100, 50, 255}, {110, 70, 30, 255}, 2);
    AddFlat(atlas, kLockOpen, 36, 36, {90, 190, 80, 255}, {40, 110, 40, 255}, 4);
    AddFlat(atlas, kLockClosed, 36, 36, {200, 160, 40, 255}, {120, 90, 20, 255}, 4);
    AddFlat(atlas, kLadderSprite, 50, 90, {170, 120, 60, 255}, {110, 70, 30, 255}, 4);
}

void BuildObstacleTemplates(eng::GameObject* root, eng::SpriteAtlas& atlas) {
    auto templates = eng::GameObject::Create("obstacleTemplates", root);
    templates->SetActive(false);
    eng::GameObject* parent = templates.Get();
    Model* model = Model::GetInstance();

    {  // The numbered card's frame.
        auto go = eng::GameObject::Create("preFrame", parent);
        auto frame = go->AddComponent<Frame>();
        frame->image = Picture("frame", go.Get(), atlas, kFrameSprite, {0, 0, 0}, 20);
        frame->redArrow = Picture("redArrow", go.Get(), atlas, kRedArrow, {52, frame->arrowPosY, 0}, 21);
        frame->blackArrow = Picture("blackArrow", go.Get(), atlas, kBlackArrow, {52, -frame->arrowPosY, 0}, 21);
        model->preFrame = go;
    }
    {  // The bomb.
        auto go = eng::GameObject::Create("preBoom", parent);
        auto boom = go->AddComponent<Boom>();
        boom->boomTipsImage = Picture("boomTipsImage", go.Get(), atlas, kBoomTips, {0, -30, 0}, 20);
        boom->boomTipsImage->color.a = 0;
        boom->boomImage = Picture("boomImage", go.Get(), atlas, kBoomSprite, {0, -30, 0}, 21);
        boom->boomNumImage = Picture("boomNumImage", go.Get(), atlas, std::string(Boom::kNumSprite) + "0", {0, -30, 0}, 22);
        ObstacleCardCtrl::GetInstance()->preBoom = go;
    }
    {  // The mirror.
        auto go = eng::GameObject::Create("preMirror", parent);
        auto mirror = go->AddComponent<Mirror>();
        Picture("mirror", go.Get(), atlas, kMirrorSprite, {0, 0, 0}, 20);
        mirror->lightRt = Picture("lightRt", go.Get(), atlas, kMirrorLight, {155, -190, 0}, 21)->GetGameObject();
        mirror->lightRt->GetTransform()->SetLocalEulerAngles({0, 0, -30});
        auto shards = Picture("brokenGo", go.Get(), atlas, kMirrorShards, {0, 0, 0}, 22);
        shards->GetGameObject()->SetActive(false);
        mirror->brokenGo = shards->GetGameObject();
        mirror->aniTime = 2.0f;
        for (int i = 0; i < 4; ++i) mirror->cardBgs.push_back(atlas.GetSprite(kMirrorCrack + std::to_string(i)));
        model->preMirror = go;
    }
    {  // The ice: two layers of three pieces, fifteen chips.
        auto go = eng::GameObject::Create("preIce", parent);
        auto ice = go->AddComponent<Ice>();
        auto layers = eng::GameObject::Create("icesObj", go);
        ice->icesObj = layers;
        const eng::Vector3 at[6] = {{-20, 40, 0}, {-35, -5, 0}, {30, 20, 0}, {-25, -30, 0}, {35, 0, 0}, {10, -40, 0}};
        for (int i = 0; i < 6; ++i) {
            auto piece = Picture("ice" + std::to_string(i), layers.Get(), atlas, kIcePiece, at[i], 20 + (i < 3 ? 1 : 0));
            ice->ices.push_back(piece->GetGameObject());
        }
        for (int i = 0; i < 15; ++i) {
            const float a = static_cast<float>(i) * 0.42f;
            const eng::Vector3 rest{20.f * std::cos(a), 30.f * std::sin(a), 0};
            auto chip = Picture("chip" + std::to_string(i), go.Get(), atlas, kIceChip, rest, 23, eng::Color{1, 1, 1, 0});
            ice->iceChips.push_back(chip->GetGameObject());
            ice->iceChipsPrePos.push_back(rest);
            ice->iceChipsMovePos.push_back({rest.x * 5, rest.y * 5, 0});
        }
        CardCtrl::GetInstance()->preIce = go;
    }
    {  // The rope and its anchor.
        auto go = eng::GameObject::Create("preRope", parent);
        auto rope = go->AddComponent<Rope>();
        // The band is a mesh graphic: it draws through a canvas in world space.
        auto band = eng::GameObject::Create<eng::RectTransform>("ropeImage", go);
        band->AddComponent<eng::Canvas>()->renderMode = eng::RenderMode::World;
        rope->ropeImage = band->AddComponent<RopeImage>();
        rope->ropeImage->sprite = atlas.GetSprite(kRopeBand);
        rope->cordLockSps = {atlas.GetSprite(kLockOpen), atlas.GetSprite(kLockClosed)};
        for (int i = 0; i < 2; ++i)
            rope->cordLockIms[static_cast<size_t>(i)] =
                Picture(i == 0 ? "cordLockA" : "cordLockB", go.Get(), atlas, kLockClosed, {0, 0, 0}, 30);
        model->preRope = go;

        auto anchor = eng::GameObject::Create("preCordLock", parent);
        auto lock = anchor->AddComponent<CordLock>();
        lock->lockRt = eng::GameObject::Create("lockRt", anchor);
        lock->lockRt->GetTransform()->SetLocalPosition({0, 80, 0});
        model->preCordLock = anchor;
    }
    {  // The ladder picture.
        auto go = Picture("preLadder", parent, atlas, kLadderSprite, {0, 0, 0}, 30);
        ObstacleCardCtrl::GetInstance()->preLadder = go->GetGameObject();
    }
}

}  // namespace game
