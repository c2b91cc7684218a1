/*
 * Works out the visible width from the screen's aspect once, at start, and enlarges the camera's
 * view if it is too narrow.
 */
#include "game/core/GameCamera.h"

#include "engine/core/GameObject.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberText.h"

namespace game {

void GameCamera::Start() {
    auto camera = GetComponent<eng::Camera>();
    if (!camera || eng::Screen::Height() <= 0) return;
    const float aspect = static_cast<float>(eng::Screen::Width()) / static_cast<float>(eng::Screen::Height());
    const float width = 2 * camera->orthographicSize * aspect;
    eng::Log::Info("screenHeight = " + std::to_string(eng::Screen::Height()));
    eng::Log::Info("cameraWidth = " + eng::text::FloatText(width));
    if (width < devWidth) {
        // Solves width = 2 * size * aspect for the size: at aspect 0.5 and size 5 the width is 5,
        // so 6.4 needs size 6.4.
        camera->orthographicSize = devWidth / (2 * aspect);
        eng::Log::Info("new orthographicSize = " + eng::text::FloatText(camera->orthographicSize));
    }
}

}  // namespace game
