#pragma once
// The jigsaw screen (panel ID 72): one chapter's title, time left, unopened
// boxes, its three pictures with the pieces collected so far and the bar over
// the chapter. A box opens here and its reward is granted in the same step
// that spends the box; the animations only show what was already granted.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallPanel : public MyUIBase {
public:
    JigsawRecallPanel() { panelID = PanelID; }
    static constexpr int PanelID = 72;
    static constexpr int PiecesIn[3] = {9, 16, 25};

    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Button> closeButton, infoButton, infoCloseButton, previewButton, saleButton, giftButton, upBtn, downBtn;
    eng::Ref<eng::Image> progressIm;
    std::vector<eng::Ref<eng::GameObject>> progressGos;
    eng::Ref<eng::Text> timeText, giftCountText, jigsawRecallTitleText;
    eng::Ref<eng::CanvasGroup> mainCg, infoCg;
    std::vector<eng::Ref<eng::Image>> masks0, masks1, masks2;
    eng::Ref<eng::Image> jigsawRecallIm, jigsawRecallGrayIm;
    eng::Ref<eng::RectTransform> boxTopRt;
    eng::Ref<eng::CanvasGroup> rewardCg;
    std::vector<eng::Ref<eng::Transform>> rewardTs, jigsawPos;
    eng::Ref<eng::Image> meshIm;
    std::vector<eng::SpritePtr> meshSps;
    eng::Ref<eng::RectTransform> lightRt;
    eng::Ref<eng::Image> rewardIm;
    std::vector<eng::SpritePtr> rewardSps;  // +5 cards, wild fall, wild card, piece
    std::vector<eng::Ref<eng::CanvasGroup>> aniCgs;
    eng::Ref<eng::RectTransform> boxRt;
    eng::Ref<eng::CanvasGroup> boxTopCg;
    eng::Ref<eng::GameObject> coinTxGo;
    eng::Ref<eng::Text> coinTx, rewardTx;
    eng::Ref<eng::CanvasGroup> rewardLightCg, maskCg;
    eng::Ref<eng::Text> rewardCoinsText;
    eng::Ref<eng::RectTransform> rewardDialogRt;
    eng::Ref<eng::GameObject> rewardAlbumGo;
    std::vector<eng::Ref<eng::RectTransform>> rewardOtherRt;
    eng::Ref<eng::SoftMask> pictureMask;  // draws the coloured picture through the shown picture's masks
    int index = 0;
    int level = 0;
    float timer = 0;
    eng::Ref<eng::PanelAnimation> uiElement;
    // A box is opening: from the tap to the end of its reward animation.
    bool opening = false;
    bool isShowing = false;
    // Where the box rests: its parent and x, taken back when an opening ends.
    eng::Ref<eng::Transform> boxHome;
    float boxX = 0;

    void Update() override;

    void PANEL_ACTIVE_Show(int chapter);
    void PANEL_ACTIVE_Show() { PANEL_ACTIVE_Show(index); }
    void PANEL_ACTIVE_Hide(std::function<void()> aniEnd = {});
    void SetIndex(int chapter);
    void SetLevel(int picture);
    void UpdateTimeText();
    void ShowInfo(bool show);

    void GiftBtnClick();
    void OpenBox(std::function<void()> rewardAni);
    void PorpAni(int prop);
    void CoinAni(int coins);
    void JigsawRecallAni(int before, bool completes);

    void CloseBtnClick();
    void InfoBtnClick() { ShowInfo(true); }
    void InfoCloseBtnClick() { ShowInfo(false); }
    void PreviewBtnClick();
    void SaleBtnClick();
    void UpBtnClick();
    void DownBtnClick();

    // The album item of the third picture's reward is shown.
    static bool AlbumItemShown();
    // The draw range: 18 while a chapter runs with a picture left, else 9.
    static int DrawRange();
    // The coins of a coin box at ticket price `ticket` and draw u.
    static int BoxCoins(float ticket, float u) { return static_cast<int>(ticket * u); }
    // Grants booster prop: 0 +5 cards, 1 wild fall, 2 wild card.
    static void GrantBooster(int prop);
    // Grants the reward of completing picture `picture` of a chapter.
    static void GrantPicture(int chapter, int picture);
    // The picture a new piece of `chapter` goes into.
    static int PictureForPiece(int chapter);
    // Where reward flights land: the level HUD's coin image, else the hub's add-money button.
    eng::Vector3 CoinTarget(bool inLevel);
    // Flies copies of picture `picture`'s reward icons to the coin counter; the number flown.
    int FlyRewardIcons(int picture);

    static void Declare(eng::Methods<JigsawRecallPanel> m) {
        m.Call("CloseBtnClick", &JigsawRecallPanel::CloseBtnClick);
        m.Call("GiftBtnClick", &JigsawRecallPanel::GiftBtnClick);
        m.Call("InfoBtnClick", &JigsawRecallPanel::InfoBtnClick);
        m.Call("InfoCloseBtnClick", &JigsawRecallPanel::InfoCloseBtnClick);
        m.Call("PreviewBtnClick", &JigsawRecallPanel::PreviewBtnClick);
        m.Call("SaleBtnClick", &JigsawRecallPanel::SaleBtnClick);
        m.Call("UpBtnClick", &JigsawRecallPanel::UpBtnClick);
        m.Call("DownBtnClick", &JigsawRecallPanel::DownBtnClick);
    }

    void VisitRefs(eng::RefVisitor& v) override {
        v(titleText), v(closeButton), v(infoButton), v(infoCloseButton), v(previewButton), v(saleButton);
        v(giftButton), v(upBtn), v(downBtn), v(progressIm);
        for (auto& g : progressGos) v(g);
        v(timeText), v(giftCountText), v(jigsawRecallTitleText), v(mainCg), v(infoCg);
        for (auto* list : {&masks0, &masks1, &masks2})
            for (auto& m : *list) v(m);
        v(jigsawRecallIm), v(jigsawRecallGrayIm), v(boxTopRt), v(rewardCg);
        for (auto& t : rewardTs) v(t);
        for (auto& t : jigsawPos) v(t);
        v(meshIm), v(lightRt), v(rewardIm);
        for (auto& g : aniCgs) v(g);
        v(boxRt), v(boxTopCg), v(coinTxGo), v(coinTx), v(rewardTx), v(rewardLightCg), v(maskCg);
        v(rewardCoinsText), v(rewardDialogRt), v(rewardAlbumGo);
        for (auto& r : rewardOtherRt) v(r);
        v(pictureMask), v(uiElement), v(boxHome);
    }

private:
    std::vector<eng::Ref<eng::Image>>& Masks(int picture);
    void BlockInput(bool on);
    void Restore();
};

}  // namespace game
