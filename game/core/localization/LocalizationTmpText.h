#pragma once
// Shows a localization key in a rich text and re-renders whenever the
// language changes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RichText.h"

namespace game {

class LocalizationTmpText : public eng::Behaviour {
public:
    std::string m_Key;
    eng::Ref<eng::RichText> m_Text;

    const std::string& Key() const { return m_Key; }
    void Key(const std::string& value) {
        m_Key = value;
        UpdateText();
    }

    void UpdateText();

    void Awake() override;
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override { v(m_Text); }
};

}  // namespace game
