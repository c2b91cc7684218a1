/*
 * Keeps the app's tweens in two views: an owning list in creation order and a non-owning index
 * from target object to tweens. The frame hook calls Update, which advances the list and then
 * drops killed or nested entries, and the destroy listener calls OnDestroyed, which kills by
 * target. While the list is being walked nothing is removed from it.
 */
#include "engine/tween/detail/TweenManager.h"

#include <algorithm>

#include "engine/tween/detail/SequenceCore.h"

namespace eng::detail {

TweenManager::TweenManager() : app(App::Current()) {
    hookId = app.AddHook(FrameStep::Tweens, 0, [this] { Update(); });
    listenerId = app.AddDestroyListener([this](Object* o) { OnDestroyed(o); });
}

TweenManager::~TweenManager() {
    app.RemoveHook(hookId);
    app.RemoveDestroyListener(listenerId);
    // From here Index and Unindex return at once, so tweens released below cannot touch the index
    // while it is being torn down.
    tearingDown = true;
    byTarget.clear();
    // Others may hold a shared_ptr to a tween and outlive the manager, so the back pointer is
    // cleared first.
    for (auto& t : tweens) t->manager = nullptr;
    tweens.clear();
}

void TweenManager::Register(const std::shared_ptr<TweenCore>& core) {
    core->manager = this;
    // Starts at 1 and rises by one per tween; WithTarget sorts by it.
    core->seq = ++nextSeq;
    core->createdFrame = app.time.frameCount;
    tweens.push_back(core);
}

void TweenManager::Index(TweenCore* core) {
    if (tearingDown || !core->Target()) return;
    auto& list = byTarget[core->Target()];
    if (std::find(list.begin(), list.end(), core) == list.end()) list.push_back(core);
}

void TweenManager::Unindex(TweenCore* core) {
    if (tearingDown || !core->Target()) return;
    auto it = byTarget.find(core->Target());
    if (it == byTarget.end()) return;
    std::erase(it->second, core);
    if (it->second.empty()) byTarget.erase(it);
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Live() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    out.reserve(tweens.size());
    for (auto& t : tweens)
        if (!t->killed && !t->parent) out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::WithTarget(const Object* target) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    auto it = byTarget.find(target);
    if (it == byTarget.end()) return out;
    for (TweenCore* c : it->second)
        if (!c->killed && !c->parent && !c->TargetDead()) out.push_back(c->shared_from_this());
    // The index holds tweens in the order they were indexed, which may differ from creation order.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->seq < b->seq; });
    return out;
}

void TweenManager::Update() {
    const int frame = app.time.frameCount;
    const double dt = app.time.deltaTime;
    updating = true;
    // Tweens made during this loop (or earlier in this frame) have a later
    // frame's first advance; the list only grows meanwhile.
    for (size_t i = 0; i < tweens.size(); ++i) {
        // A raw pointer stays good if Advance adds tweens: the vector may move its shared_ptrs,
        // not the tweens they own.
        TweenCore* t = tweens[i].get();
        if (t->killed || t->parent || t->createdFrame >= frame) continue;
        t->Advance(dt);
    }
    updating = false;
    Compact();
}

void TweenManager::Compact() {
    // Removing entries during the loop in Update would shift indices and skip tweens, so that loop
    // compacts once it ends.
    if (updating) return;
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; });
}

void TweenManager::OnDestroyed(Object* object) {
    auto it = byTarget.find(object);
    if (it == byTarget.end()) return;
    // Copied because the erase below destroys the list itself.
    const std::vector<TweenCore*> doomed = it->second;
    byTarget.erase(it);
    for (TweenCore* c : doomed) c->KillSilently();
}

}  // namespace eng::detail
