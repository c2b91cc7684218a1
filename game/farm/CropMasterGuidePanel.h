#pragma once
// The crop master's unlock guide, on the guide object the controller makes.
// So far it only records whether it was asked to show.
#include "engine/core/Behaviour.h"

namespace game {

class CropMasterGuidePanel : public eng::Behaviour {
public:
    bool isActiving = false;
    void CropMasterGuidePanelActive(bool b) { isActiving = b; }
};

}  // namespace game
