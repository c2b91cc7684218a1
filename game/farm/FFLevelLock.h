#pragma once
// The lock of a fertile-field level that opens through a row opening: the
// first time it shows, its six pieces shake, spin and fly apart, then the
// level's tiles, caption and badge fade in and the lock goes.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

class FFLevel;

class FFLevelLock : public eng::Behaviour {
public:
    std::array<eng::Ref<eng::Image>, 6> images;
    eng::Ref<FFLevel> fflevel;

    // An inactive lock over the button from the "FFLevelLock" template, shown by the row's unlock.
    static eng::Ref<FFLevelLock> Create(FFLevel& level);
    void OnEnable() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    bool started = false;
};

}  // namespace game
