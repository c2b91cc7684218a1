#pragma once
// The basket panel's "pick N prizes" label: a translated picture per count
// and language, fitted to a maximum width. A language change is remembered
// and shows at the next GetSprite1.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class PickpricesText : public eng::Behaviour {
public:
    eng::Ref<eng::Image> text;
    float englishImageSizeX = 0;  // the widest the label may be; 0 sets no limit
    std::string count = "1";
    std::string language = "English";

    // language := the current language.
    void SetPickPricesText();
    // Loads "Pick Prizes<count>-<language>" from the language's pictures at
    // its native size, scaled down to the limit when wider; a missing picture
    // leaves the label without one.
    void GetSprite1();

    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(text); }

private:
    // The language-changed listener, removed when the label goes.
    eng::Ref<class LocalizationManager> languageSource;
    int languageListener = 0;
};

}  // namespace game
