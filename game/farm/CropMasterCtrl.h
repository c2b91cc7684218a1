#pragma once
// The crop master: baskets filled with stars. Only its star log's count of the
// stars a level added, which the level set-up resets.
namespace game {

class CropMasterCtrl {
public:
    static inline int starIncrement = 0;
};

}  // namespace game
