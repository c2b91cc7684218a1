#pragma once
// The light of a button glint: drawn only where its mask has written the
// stencil. (The SDL backend draws the glint materials as the default program,
// so in the window the glint is not clipped to its button.)
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace game {

class BtnGlintLight : public eng::Behaviour {
public:
    // The shared material "Glint Light": stencil compare 3 (equal), reference 3, op 1 (zero).
    static std::shared_ptr<eng::Material> Material();

    void Awake() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
};

}  // namespace game
