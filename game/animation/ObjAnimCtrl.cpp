#include "game/animation/ObjAnimCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

ObjAnimCtrl* ObjAnimCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("ObjAnimCtrl")->AddComponent<ObjAnimCtrl>();
    return instance.Get();
}

void ObjAnimCtrl::Awake() { instance = this; }

void ObjAnimCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

void ObjAnimCtrl::objMove(int type, eng::Transform* t, eng::Vector2 pos, float time, float startTime,
                          bool isDestory) {
    if (!t) return;
    auto seq = eng::Tweens::NewSequence();
    const eng::Vector3 end{pos.x, pos.y, 0};
    if (type == 1)
        seq.Insert(startTime, eng::Tweens::Move(t, end, time));
    else if (type == 2)
        seq.Insert(startTime, eng::Tweens::LocalMove(t, end, time));
    if (!isDestory) return;
    eng::Ref<eng::GameObject> go(t->GetGameObject());
    eng::Ref<eng::Image> image = go->GetComponent<eng::Image>();
    if (image) {
        const float fadeAt = std::max(0.f, time + startTime - 0.4f);
        auto fade = eng::Tweens::To(
            image, [image] { return image ? image->color.a : 0.f; },
            [image](float a) {
                if (image) image->color.a = a;
            },
            0.f, 0.2f);
        fade.OnComplete([go] {
            if (go) eng::Destroy(go);
        });
        seq.Insert(fadeAt, fade);
    } else {
        seq.OnComplete([go] {
            if (go) eng::Destroy(go);
        });
    }
}

}  // namespace game
