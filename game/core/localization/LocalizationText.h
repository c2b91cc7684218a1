#pragma once
// Shows a localization key on its object: the text of the key in the current
// language, with up to three parameters filled into {0} to {2}, or the key's
// translated picture. It re-renders whenever the language changes.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizationText : public eng::Behaviour {
public:
    bool isImage = false;
    // The widest the picture may be shown; 0: no limit.
    float englishImageSizeX = 0;
    eng::Ref<eng::Text> text;
    std::string key = " ";
    std::array<std::string, 3> parameter;

    const std::string& Key() const { return key; }
    void Key(const std::string& value) {
        key = value;
        UpdateText();
    }

    void UpdateText();

    void Awake() override;
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override { v(text); }
};

}  // namespace game
