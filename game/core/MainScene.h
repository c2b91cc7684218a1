#pragma once
// The main scene. Its controllers must be created in a fixed order, because
// each creation step reads what the earlier ones set up: the content loader,
// then the configuration (data paths, crop table, manifest, save-file check),
// then the player record and the player-data hub, which loads the save, then
// the panel manager and the hub Ctrl, then every other controller.
//
// The scene holds one object with this component; when it wakes it creates
// the controllers one by one, each waking before the next is made, and stops
// after the configuration when the save files cannot be located.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class MainScene : public eng::Behaviour {
public:
    // The scene's builder.
    static void Build();

    // The objects made so far, in creation order (for the logs and the tests).
    std::vector<std::string> created;

    void Awake() override;

private:
    template <class T>
    T* Make(const std::string& name);
};

}  // namespace game
