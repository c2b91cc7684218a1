// The board's layout and scroll. A roll board keeps its leftmost table card
// at the left check point: clearing the left end scrolls the board left, as
// far as the right overflow allows, and an undo left of the point scrolls it
// back. Each new scroll completes the running one first.
#include "game/animation/InterfaceCtrl.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/services/ANAManager.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/events/MissionPanel.h"
#include "game/farm/FertileFieldPanel.h"

namespace game {

eng::Ref<InterfaceCtrl> InterfaceCtrl::instance;

// Creates the object on first use, so callers need not place one in the scene beforehand.
InterfaceCtrl* InterfaceCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("InterfaceCtrl")->AddComponent<InterfaceCtrl>();
    return instance.Get();
}

void InterfaceCtrl::Awake() { instance = this; }

void InterfaceCtrl::OnDestroy() {
    // The test keeps an older object that is destroyed late from clearing a reference that already
    // points to a newer one.
    if (instance == this) instance.Reset();
}

// canvasSize must be set before ScreenAdaptation, which divides by its width. The height is fixed
// at 1080 and the width follows the screen: 2048 x 1536 gives 1440. A screen size of zero leaves
// canvasSize as it was.
void InterfaceCtrl::Start() {
    InitState();
    if (eng::Screen::Height() > 0 && eng::Screen::Width() > 0)
        canvasSize = {1080.f * static_cast<float>(eng::Screen::Width()) / static_cast<float>(eng::Screen::Height()),
                      1080};
    ScreenAdaptation();
    CheckIPhoneNotchScreen();
}

namespace {

// A missing object counts as x 0, so without a check point the gaps are measured from the world
// origin.
float WorldX(const eng::Ref<eng::GameObject>& o) { return o ? o->GetTransform()->Position().x : 0.f; }

eng::SpriteRenderer* Picture(const eng::Ref<eng::GameObject>& o) {
    return o ? o->GetComponent<eng::SpriteRenderer>().Get() : nullptr;
}

void SetWhite(eng::SpriteRenderer* r, float a = 1) {
    if (r) r->color = {1, 1, 1, a};
}

}  // namespace

// Hides the roll markers and then lets TreeInit restore their colours, so they have full alpha
// when they are next shown.
void InterfaceCtrl::InitState() {
    if (rollCheckPoint) rollCheckPoint->SetActive(false);
    if (rollCheckPointRightImage) {
        rollCheckPointRightImage->SetActive(false);
        eng::Tweens::LocalMoveX(rollCheckPointRightImage->GetTransform(), 200, 0.5f);
    }
    if (tree) tree->SetActive(false);
    TreeInit();
}

// The realTree alpha is more than looks: InterfaceMove stops short scrolls while it is 0, so
// setting it back to 1 allows them again. The end point pictures go the other way and start
// invisible.
void InterfaceCtrl::TreeInit() {
    SetWhite(Picture(tree));
    SetWhite(realTree.Get());
    SetWhite(Picture(rollCheckPoint));
    if (rollCheckPointRightImage) {
        eng::Transform* t = rollCheckPointRightImage->GetTransform();
        const eng::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({200, p.y, p.z});
    }
    if (rollCheckPoint)
        for (auto& r : rollCheckPoint->GetComponentsInChildren<eng::SpriteRenderer>(true)) SetWhite(r.Get());
    if (endPointImage)
        for (auto& r : endPointImage->GetComponentsInChildren<eng::SpriteRenderer>(true)) SetWhite(r.Get(), 0);
}

void InterfaceCtrl::ScreenAdaptation() {
    // Height in thousandths of the width, cut to a whole number by the integer division: 1440 x
    // 1080 gives 750, 1728 gives 625 and 1920 gives 562. The exact comparison with 750 below
    // relies on that. The width must be at least 1.
    AspectRatio = static_cast<float>((static_cast<int>(canvasSize.y) * 1000) / static_cast<int>(canvasSize.x));
    is10_16Overresolution = AspectRatio >= 576;
    if (AspectRatio == 750) {
        is3_4resolution = true;
        if (auto p = eng::GameObject::FindObjectOfType<PurchasePanel>(true)) p->SetPanelScale();
        if (auto p = eng::GameObject::FindObjectOfType<MissionPanel>(true)) p->SetPanelScale();
        PlayPanel::GetInstance()->Set3_4verresolution();
        if (auto p = eng::GameObject::FindObjectOfType<Multi_FuncPanel>(true); p && p->bg)
            MyUIBase::SetPanelScale(p->bg.Get(), 0.75f);
    }
    // The steps add up instead of excluding each other: a ratio of 750 passes this test as well as
    // the ones for 600 and 576, while 625 passes only the last two.
    if (AspectRatio >= 750)
        if (auto p = eng::GameObject::FindObjectOfType<Multi_FuncPanel>(true); p && p->shareBtnRt)
            p->shareBtnRt->SetAnchoredPosition({101, p->shareBtnRt->AnchoredPosition().y});
    if (AspectRatio >= 600) EntrancePanel::adaptiveScaling = 0.67f;
    if (is10_16Overresolution) {
        PlayPanel::GetInstance()->Set10_16Overresolution();
        if (auto p = eng::GameObject::FindObjectOfType<FertileFieldPanel>(true)) p->SetPanelScale();
    }
}

// The old picture is destroyed before the field is checked, so without a field none is left. The
// new one starts with alpha 0.
void InterfaceCtrl::NewEndPointImage() {
    if (endPointImage) eng::Destroy(endPointImage);
    endPointImage.Reset();
    if (fields.empty() || !fields[0]) return;
    Card* r = CardCtrl::GetTheRightestCardOnBoard(Model::GetInstance()->tableCard, true);
    eng::Ref<eng::GameObject> end = preEndPointImage ? eng::Instantiate(preEndPointImage, fields[0].Get(), false)
                                                     : eng::GameObject::Create("endPointImage", fields[0]);
    end->SetActive(true);
    for (auto& im : end->GetComponentsInChildren<eng::SpriteRenderer>(true)) im->color = {1, 1, 1, 0};
    // Placed 200 past the right edge of the rightmost card: a card at 900 with a half length of 60
    // puts it at 1160. With no card it stands at 200.
    const float x = r ? r->GetTransform()->LocalPosition().x + CardCtrl::GetRotateCardHalfLength(*r) + 200 : 200;
    end->GetTransform()->SetLocalPosition({x, 0, 0});
    endPointImage = end;
}

// Moves the whole board so that the leftmost card of fieldCard1 stands on the check point. With
// the point at -6 and the card at -2, the board shifts by -4. The size is recorded even when there
// is no board.
void InterfaceCtrl::SetPanelTransform() {
    BoardRectTransform = {static_cast<float>(fieldWidth), static_cast<float>(fieldHeight)};
    if (!board) return;
    // An empty list 0 has no card to align: the board is only sized.
    Card* left = CardCtrl::GetTheLeftestCardOnBoard(Model::GetInstance()->fieldCard1, false);
    if (!left || !rollCheckPoint) return;
    eng::Transform* t = board->GetTransform();
    const eng::Vector3 p = t->Position();
    t->SetPosition({p.x + WorldX(rollCheckPoint) - left->GetTransform()->Position().x, p.y, p.z});
    // The shift was made in world space; the local z is then put back to 0 with x and y kept.
    const eng::Vector3 local = t->LocalPosition();
    t->SetLocalPosition({local.x, local.y, 0});
}

// Refreshes the stored leftmost and rightmost cards and hands over to CheckMove, which reads them.
// Only the two roll modes get that far, and not while an undo runs or the table is empty.
void InterfaceCtrl::Move() {
    const GameState state = MyGameManager::GetInstance()->gameState;
    if (state != GameState::Gaming && state != GameState::Licensing) return;
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    if (model->tableCard.Empty() || cards->isRevoking) return;
    const LevelModel mode = LevelManager::getinstance()->levelModel;
    if (mode != LevelModel::Roll && mode != LevelModel::RollLock) return;
    cards->theLeftestCardOnTable = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, true);
    cards->theRightestCardOnTable = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, true);
    CheckMove();
}

void InterfaceCtrl::CheckMove() {
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    // While any of these is under way the gaps are not measured at all, so a scroll skipped here
    // needs a later call.
    if (isLockNoMove || MyGameManager::GetInstance()->isTweening() || anim->isJumping ||
        LockCtrl::GetInstance()->isCutingLock || cards->isRevoking || anim->isAddCardTweening)
        return;
    if (!cards->theLeftestCardOnTable || !cards->theRightestCardOnTable) return;
    const float L = cards->theLeftestCardOnTable->GetTransform()->Position().x;
    const float R = cards->theRightestCardOnTable->GetTransform()->Position().x;
    // Both gaps are signed world distances. A positive right gap means cards reach past the right
    // point, a positive left gap that the left end has been cleared, and a negative left gap that
    // a card lies left of the point.
    rightCheckPointRightCardSpace = R - WorldX(rollCheckPointRight);
    leftCheckPointLeftCardSpace = L - WorldX(rollCheckPoint);
    // Gaps up to 0.1 count as settled, so small rounding leftovers do not start another scroll.
    // The tree is updated either way.
    if (std::fabs(leftCheckPointLeftCardSpace) > 0.1f) InterfaceMove();
    ShowTree();
}

// Chooses the scroll from the two gaps. A negative left gap moves the board right by its size: x 2
// with left -3 goes to 5. Otherwise the board moves left, by the full left gap if the overflow on
// the right covers it, or else by the overflow alone.
void InterfaceCtrl::InterfaceMove() {
    const float left = leftCheckPointLeftCardSpace, right = rightCheckPointRightCardSpace;
    if (!board) return;
    const float x = board->GetTransform()->Position().x;
    LevelManager* levels = LevelManager::getinstance();
    const bool reward = levels->currentLevel == -1;
    // The left gap is in world units and is divided by the board's world scale to match the local
    // positions: a gap of 3 at scale 0.01 adds 300. A scale of zero adds nothing rather than
    // dividing.
    auto rewardOffset = [&] {
        const float scale = board->GetTransform()->LossyScale().x;
        return (rollCheckPoint ? rollCheckPoint->GetTransform()->LocalPosition().x : 0.f) - board->GetTransform()->LocalPosition().x + (scale != 0 ? left / scale : 0.f);
    };
    if (left < 0) {
        BoardMove(x - left, true, left);
        return;
    }
    if (right <= 0.1f) return;
    // With left 3 and right 5 the overflow is enough, and the board moves by the full 3 to bring
    // the leftmost card onto the point.
    if (std::fabs(right) >= std::fabs(left)) {
        if (reward) levels->RollRewardLevelGenerateCardsOneGroup(rewardOffset());
        BoardMove(x - left, true, left);
        return;
    }
    if (realTree && realTree->color.a == 0) return;
    // The reward level does not take the short scroll below. It deals another group and measures
    // again, so that the choice is made with the new cards.
    if (reward) {
        levels->RollRewardLevelGenerateCardsOneGroup(rewardOffset());
        CheckMove();
        return;
    }
    // With left 3 and right 2 the board moves by 2 only, which brings the rightmost card to the
    // right check point and leaves a gap of 1 on the left.
    BoardMove(x - std::fabs(right), false, left);
}

void InterfaceCtrl::BoardMove(float x, bool linear, float left) {
    ANAManager::GetInstance()->PlayNativeCtrlAudio(5);
    // A scroll never runs on top of another: the running one ends first.
    if (boardTween.IsActive() && !boardTween.IsComplete()) boardTween.Complete();
    // Set after Complete, whose callback can run MoveEnd and clear the flag. A callback that comes
    // later carries an older scroll number and leaves the flag alone.
    isPanelMoving = true;
    const int scroll = ++scrollCount;
    boardTween = eng::Tweens::NewSequence();
    eng::Tween move = eng::Tweens::MoveX(board->GetTransform(), x, 0.8f);
    if (linear) move.SetEase(eng::Ease::Linear);
    eng::Ref<InterfaceCtrl> self(this);
    boardTween.Append(move);
    // The target is worked out from where fields[0] stands now, before the scroll moves anything,
    // and the time is the board's 0.8 s, so both arrive together.
    if (revokeCardField && !fields.empty() && fields[0])
        boardTween.Join(eng::Tweens::Move(revokeCardField->GetTransform(),
                                          {fields[0]->GetTransform()->Position().x - left, 0, 0}, 0.8f));
    boardTween.OnComplete([self, scroll] {
        if (self) self->MoveEnd(scroll);
    });
}

// Settles what depends on the board's place once it stands still: hidden cards, the tree and the
// big locks. The lose check comes last, after IsBigLocksHide has run, and only in RollLock mode.
void InterfaceCtrl::MoveEnd(int scroll) {
    // A scroll completed by a newer one leaves the flag to the newer one.
    if (scroll == scrollCount) isPanelMoving = false;
    CardCtrl::GetInstance()->NotifyAllCardsIsHide();
    ShowTree();
    LockCtrl* locks = LockCtrl::GetInstance();
    locks->IsBigLocksHide();
    if (LevelManager::getinstance()->levelModel == LevelModel::RollLock &&
        MyGameManager::GetInstance()->CheckIsLockLose(locks->currentBigLock.Get()))
        MyUIManager::GetInstance()->lockLosePanel()->LockLose();
}

void InterfaceCtrl::ShowTree() {
    CardCtrl* cards = CardCtrl::GetInstance();
    Model* model = Model::GetInstance();
    Card* L = CardCtrl::GetTheLeftestCardOnBoard(model->tableCard, true);
    Card* R = CardCtrl::GetTheRightestCardOnBoard(model->tableCard, true);
    // Falls back to the stored pair as a whole, so both ends come from the same source.
    if (!L || !R) {
        L = cards->theLeftestCardOnTable.Get();
        R = cards->theRightestCardOnTable.Get();
    }
    if (!L || !R) return;
    const float right = R->GetTransform()->Position().x - WorldX(rollCheckPointRight);
    const float left = L->GetTransform()->Position().x - WorldX(rollCheckPoint);
    // Off needs both: nothing reaching 0.1 or more past the right point, and the leftmost card
    // strictly right of the left one. A card exactly on the left point gives on.
    if (right < 0.1f && left > 0)
        ObjAnimCtrl::GetInstance()->TreeShowOff();
    else
        ObjAnimCtrl::GetInstance()->TreeShowOn();
}

// Steps the board one canvas width, left for 1 in 1 s and back for -1 in 0.5 s; other values do
// nothing. This tween is not kept in boardTween, so BoardMove does not complete it.
void InterfaceCtrl::LadderPanelMove(int i) {
    if (!board || (i != 1 && i != -1)) return;
    isPanelMoving = true;
    eng::Transform* t = board->GetTransform();
    // The board is in world units; the canvas width is in board units.
    const float width = canvasSize.x * t->LocalScale().x;
    const float to = t->LocalPosition().x + (i == 1 ? -width : width);
    eng::Ref<InterfaceCtrl> self(this);
    eng::Tweens::LocalMoveX(t, to, i == 1 ? 1.f : 0.5f).OnComplete([self] {
        if (self) self->isPanelMoving = false;
    });
}

// The cloud stands 500 to the right of the lock, and the lock keeps the reference. ShowCloud does
// nothing for a lock that has not been through here.
void InterfaceCtrl::SetCloud(Lock* bigLock) {
    if (!bigLock || fields.empty() || !fields[0]) return;
    eng::Ref<eng::GameObject> c =
        cloud ? eng::Instantiate(cloud, fields[0].Get(), false) : eng::GameObject::Create("cloud", fields[0]);
    c->SetActive(true);
    c->GetTransform()->SetLocalPosition({bigLock->GetTransform()->LocalPosition().x + 500, 0, 0});
    bigLock->cloud = c;
}

void InterfaceCtrl::ShowCloud(Lock* bigLock, bool isHide) {
    if (!bigLock || !bigLock->cloud) return;
    ObjAnimCtrl::GetInstance()->FadeImage(bigLock->cloud.Get(), isHide, 1.f, false, 0.f, true);
}

// A ball adds 400 to the length: on a canvas 1920 wide, 1600 fits without it but needs to roll
// with it. An exact fit does not roll.
bool InterfaceCtrl::IsNeed2Roll(float DocumentLength, bool isBall) const {
    return canvasSize.x < DocumentLength + (isBall ? 400.f : 0.f);
}

// Insets one side through the anchors: with a parent 1080 high, an offset of 54 gives 0.05, so the
// right anchor becomes 0.95 or the left one 0.05. Both anchors are set in each case, so turning
// the device clears the inset on the other side. Other orientations change nothing.
void InterfaceCtrl::SetUIRectTransformOffset(eng::GameObject* rect, float offest) {
    if (!rect) return;
    auto rt = rect->GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::Transform* parent = rt->Parent();
    const auto* parentRect = parent ? dynamic_cast<const eng::RectTransform*>(parent) : nullptr;
    const float h = parentRect ? parentRect->GetRect().height : 0.f;
    // Covers a missing parent, one that is no RectTransform and one without height, all of which
    // would lead to a division by zero.
    if (h == 0) return;
    // The inset is divided by the parent's height, as the layouts were made.
    switch (eng::Screen::Orientation()) {
        case eng::ScreenOrientation::LandscapeRight:
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1 - offest / h, 1});
            break;
        case eng::ScreenOrientation::LandscapeLeft:
            rt->SetAnchorMax({1, 1});
            rt->SetAnchorMin({offest / h, 0});
            break;
        default: break;
    }
}

// A new reference member needs its own line here, or the visitor will not see it.
void InterfaceCtrl::VisitRefs(eng::RefVisitor& v) {
    for (auto& f : fields) v(f);
    v(board);
    v(revokeCardField);
    v(rollCheckPoint);
    v(tree);
    v(realTree);
    v(preEndPointImage);
    v(endPointImage);
    v(gameBG);
    v(cloud);
    v(ballBasket);
    v(rollCheckPointRight);
    v(rollCheckPointRightImage);
    v(world);
    v(canvas);
}

}  // namespace game
