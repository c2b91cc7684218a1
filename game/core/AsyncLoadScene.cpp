/*
 * Start launches the loading routine only in the second scene; elsewhere it just turns multi-touch
 * off. The routine moves a displayed value towards a target value, and ShowProgress copies the
 * displayed one to the bar.
 */
#include "game/core/AsyncLoadScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "game/core/GameScenes.h"
#include "game/core/localization/LocalizationText.h"
#include "game/services/LoadTimeTest.h"

namespace game {

void AsyncLoadScene::Start() {
    if (eng::SceneManager::ActiveSceneName() == GameScenes::second) {
        StartRoutine(LoadingScene());
        if (loading) {
            // The translation is written first, since it would otherwise replace the dots.
            if (auto text = loading->GetComponent<LocalizationText>()) text->UpdateText();
            loading->text += "...";
        }
    }
    eng::Input::SetMultiTouchEnabled(false);
}

void AsyncLoadScene::ShowProgress() {
    if (progressBar) progressBar->SetFillAmount(displayProgressValue);
}

eng::Routine AsyncLoadScene::LoadingScene() {
    LoadTimeTest::RecordTimePoint("StartToLoadMainSence Start");
    operation = eng::SceneManager::LoadSceneAsync(GameScenes::mainScene);
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    curProgressValue = 0;
    displayProgressValue = 0;
    while (operation->Progress() < 0.9f) {
        curProgressValue = operation->Progress();
        // The bar catches up with one reading before the next is taken, so a reading of 0.5 takes
        // about 50 frames from empty.
        while (displayProgressValue < curProgressValue) {
            displayProgressValue += 0.01f;
            ShowProgress();
            co_await eng::EndOfFrame();
        }
        co_await eng::EndOfFrame();
    }
    curProgressValue = 1;
    // From 0.5, this last stretch takes about 25 frames.
    while (displayProgressValue < curProgressValue) {
        displayProgressValue += 0.02f;
        ShowProgress();
        co_await eng::EndOfFrame();
    }
    operation->allowSceneActivation = true;
    LoadTimeTest::RecordTimePoint("StartToLoadMainSence Complete");
}

}  // namespace game
