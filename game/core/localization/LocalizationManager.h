#pragma once
// The current language of the game's texts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class LocalizationManager : public eng::Behaviour {
public:
    // The registered manager; a bare one (English) is created when none is.
    static LocalizationManager* GetInstance();

    // Language names by saved index.
    static const char* const Languages[39];

    std::string language = "English";

    // The first-run choice from the device's language (English when nothing
    // matches); stores the index in TaskDate::CurrentLanguageIndex and returns it.
    int SetFirstLanguage();

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<LocalizationManager> instance;
};

}  // namespace game
