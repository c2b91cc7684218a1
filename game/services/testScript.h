#pragma once
// The debug panel: one public operation per button or field of its template
// (testScriptPanel.cpp). Built by the main scene only in builds with the
// debug tools, and held by the hub as Ctrl::testScript; a key opens and
// closes it over the map. The log switches are read by DebugEx.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class Card;

class testScript : public eng::Behaviour {
public:
    bool isAutoPlay = false;  // the auto-play buttons act
    eng::Ref<eng::GameObject> button, obj;
    eng::Ref<eng::AudioClip> testAudio;
    eng::Ref<eng::AudioSource> audioSource;
    static inline bool eventToast = false;
    static inline bool eventLog = true;
    static inline bool cheatLog = true;
    eng::Ref<eng::Text> timeOutText;
    eng::Ref<eng::InputField> input;  // level number
    int level = 0;                    // the last level typed
    eng::Ref<eng::InputField> inputCHangeMap;
    eng::Ref<eng::Text> CAGD22600Text;
    bool CAGD22600 = false;
    eng::Ref<eng::Text> RubyRushText;
    std::string RubyRush;
    eng::Ref<eng::Text> Exp_inter21Text;
    std::string Exp_inter21;
    eng::Ref<eng::CanvasGroup> cg;
    float t = 0;

    // The key that opens and closes the panel.
    static constexpr eng::Key kToggleKey = eng::Key::F2;
    // The panel under the main scene's canvas, closed; the operations bound to it.
    static testScript* Build(eng::GameObject& canvas);
    void Show(bool open);
    bool IsOpen() const;

    // The board cards shown and free.
    std::vector<Card*> GetFaceUpCardList() const;
    void AutoOkBtn();
    void AutoNextBtn();
    void PlayTestAudio();
    void texttest();
    void test();
    void test2();
    void InputOpenLevel();
    void ChangeToAimMap();
    void Harvest();
    void GetMoney();
    void PassUpgrade();
    void FFAdd1();
    void ChangeNetWorkType();
    void RefreshGiftCode();
    void ResetFirstPur();
    void ResetFiftySale();
    void TestForFirstPur();
    void EnableEventToast() { eventToast = !eventToast; }
    void EnableEventLog() { eventLog = !eventLog; }
    void EnableCheatLog() { cheatLog = !cheatLog; }
    void ChangeTimeOut();
    void AddNotification();
    void AddStars();
    void AddJigsawBox();
    void CompleteAPack();
    void ClearAlbumData();
    void ClearUpgradeData();
    void ChangeCAGD22600Group();
    void ChangeRubyRushGroup();
    void ChangeExp_inter21Group();

    // The gift-code registration's address: the game server's debug route
    // with the player's id and the test code of the settings.
    static std::string GiftCodeUrl();
    // The typed text as a whole number; false (and one log line) for anything else.
    static bool ReadNumber(const eng::InputField* field, const char* what, int& out);

    void Start() override;
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override;

    std::shared_ptr<eng::HttpRequest> giftCodeRequest;  // kept until it ends; the answer is not read

private:
    void ShowLabels();
};

}  // namespace game
