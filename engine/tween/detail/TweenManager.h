#pragma once
// The app's tweens: top-level ones in creation order, advanced in step 9 by
// the frame's scaled delta; killed without callbacks when their target (or
// the object they write to) is destroyed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/tween/detail/TweenCore.h"

namespace eng::detail {

class TweenManager final : public AppService {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Get() { return App::Current().Service<TweenManager>(); }

    template <class T, class... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        auto core = std::make_shared<T>(std::forward<Args>(args)...);
        Register(core);
        return core;
    }

    // Live top-level tweens in creation order.
    std::vector<std::shared_ptr<TweenCore>> Live() const;
    // Live top-level tweens whose target is exactly this object.
    std::vector<std::shared_ptr<TweenCore>> WithTarget(const Object* target) const;

    void Index(TweenCore* core);
    void Unindex(TweenCore* core);

    void Update();
    void OnDestroyed(Object* object);

private:
    void Register(const std::shared_ptr<TweenCore>& core);
    void Compact();

    App& app;
    int hookId = 0;
    int listenerId = 0;
    uint64_t nextSeq = 0;
    bool updating = false;
    bool tearingDown = false;
    std::vector<std::shared_ptr<TweenCore>> tweens;  // top-level (and freshly nested, until compacted)
    std::unordered_map<const Object*, std::vector<TweenCore*>> byTarget;
};

}  // namespace eng::detail
