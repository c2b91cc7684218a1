// Model: card faces and board measures.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Num.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/rules/CardCtrl.h"

namespace game {

namespace {

// Sprite names.
const std::string AddNBadge = "特殊玩法-加牌+";
const std::string AddNFace = "特殊玩法-加牌牌底-new2+2px";
const std::string WildFace = "游戏中-功能牌-wild-new2+2px";
const std::string HammerFace = "虫子牌";
const std::string RockFace = "小鸟牌";
const std::string RandomBack = "随机牌";
const std::string SweeperFace = "风车牌";
const std::string SweeperBack = "风车牌牌背";
// A prefix: SwitchCardColorNum appends the reward level to it.
const std::string RewardCoin = "奖励金币";

// cardBgs indices.
constexpr int BgBack = 0, BgFace = 1, BgAddN = 2, BgWild = 3, BgDoublePoint = 4, BgMirror = 5;

// Odd suits give r and even ones b, so suits 1 and 3 share their rank sprites, as do 2 and 4.
std::string ColourLetter(int suit) { return suit % 2 == 1 ? "r" : "b"; }

void Show(const eng::Ref<eng::SpriteRenderer>& image, bool visible) {
    // Parts are optional: a card built without this image is simply passed over, as in the
    // overload below.
    if (image) image->SetEnabled(visible);
}

void Show(const eng::Ref<eng::GameObject>& part, bool visible) {
    if (part) part->SetActive(visible);
}

void ShowRanks(Card& card, bool visible) {
    for (int slot : {0, 1, 2}) Show(card.cardImages[static_cast<size_t>(slot)], visible);
}

}  // namespace

eng::SpritePtr Model::GetPlayPanelSprite(const std::string& name) const {
    return atlasPlayPanelUI ? atlasPlayPanelUI->GetSprite(name) : eng::SpritePtr();
}

void Model::SetSprite(const eng::Ref<eng::SpriteRenderer>& image, const std::string& name) const {
    // Without an atlas this sets an empty sprite instead of keeping the old one.
    if (image) image->sprite = GetPlayPanelSprite(name);
}

eng::SpritePtr Model::CardBg(int index) const {
    // A missing background gives an empty sprite, so a short cardBgs list doesn't lead to a read
    // past its end.
    if (index < 0 || index >= static_cast<int>(cardBgs.size())) return {};
    return cardBgs[static_cast<size_t>(index)];
}

// Chooses the sprites from suit and rank but not which parts are visible; that is the work of
// ShowCardUI.
void Model::SwitchCardColorNum(Card& card) {
    auto& im = card.cardImages;
    // A suit outside 1-4 keeps the sprites from before. Suit 3 with rank 12 asks for r12, sr12, s3
    // and bs3.
    if (card.suit >= 1 && card.suit <= 4) {
        const std::string letter = ColourLetter(card.suit);
        const std::string suitIcon = "s" + std::to_string(card.suit);
        SetSprite(im[0], letter + std::to_string(card.rank));
        SetSprite(im[1], "s" + letter + std::to_string(card.rank));
        for (int slot : {2, 4, 6, 7, 8}) SetSprite(im[static_cast<size_t>(slot)], suitIcon);
        SetSprite(im[9], "bs" + std::to_string(card.suit));
    }
    // A double rank such as 1205 puts 12 in slot 3 and 5 in slot 5, the same split the match rule
    // uses.
    if (card.rank > 100) {
        const std::string letter = ColourLetter(card.suit);
        SetSprite(im[3], letter + std::to_string(card.rank / 100));
        SetSprite(im[5], letter + std::to_string(card.rank % 100));
    }
    // The rank is replaced only after the sprite names above have been built from it. Matching
    // isn't affected, since colour cards are compared by suit.
    if (card.type == CardType::ColorCard) card.rank = WildRank;
    // A negative level means no reward; RecoveryCard sets it to -1.
    if (card.rewardLevel >= 0) SetSprite(card.rewardIm, RewardCoin + std::to_string(card.rewardLevel));
}

// Sets a common starting state with the double-rank, suit and reward parts hidden. ShowCardUI
// calls it first in a case and then turns on what that type needs; in the reverse order those
// parts would be hidden again.
void Model::ShowCardUI2(Card& card, bool isShow, int bgIndex) {
    if (card.cardBg) card.cardBg->sprite = CardBg(bgIndex);
    ShowRanks(card, isShow);
    Show(card.addNNumsImage, card.type == CardType::AddNCard);
    Show(card.doublePoint, false);
    Show(card.suitGo, false);
    Show(card.rewardIm, false);
}

void Model::ShowCardUI(Card& card) {
    // faceUp also serves as a background index in several cases below: 0 is the back and 1 the
    // plain face.
    const bool up = card.faceUp == 1;
    auto background = [&](const std::string& name) {
        if (card.cardBg) card.cardBg->sprite = GetPlayPanelSprite(name);
    };
    switch (card.type) {
        case CardType::AddNCard:
            ShowCardUI2(card, false, BgAddN);
            SetSprite(card.addNNumsImage, AddNBadge + std::to_string(card.rank));
            // Replaces the cardBgs sprite set by ShowCardUI2 with the one from the atlas.
            background(AddNFace);
            break;
        case CardType::WildCard:
            ShowCardUI2(card, false, BgWild);
            background(WildFace);
            break;
        case CardType::ColorCard:
            ShowCardUI2(card, false, card.faceUp);
            Show(card.suitGo, up);
            break;
        case CardType::OpenCard:
            // This type shows its ranks and plain face whatever faceUp says.
            ShowCardUI2(card, true, BgFace);
            Show(card.cardImages[2], true);
            break;
        case CardType::HammerCard:
        case CardType::RockCard:
            ShowCardUI2(card, false, card.faceUp);
            if (up)
                background(card.type == CardType::HammerCard ? HammerFace : RockFace);
            else if (card.cardBg)
                card.cardBg->sprite = CardBg(BgBack);
            break;
        case CardType::RandomCard: {
            // Ranks appear only when the card is face up and its random type is boom or numerical.
            // A face-up wild takes the wild face, and other types keep the plain face without
            // ranks.
            const bool ranks = up && (card.RandomCardType == game::RandomCardType::BoomCard ||
                                      card.RandomCardType == game::RandomCardType::NumericalCard);
            ShowCardUI2(card, ranks, card.faceUp);
            if (!up)
                background(RandomBack);
            else if (card.RandomCardType == game::RandomCardType::WildCard)
                background(WildFace);
            break;
        }
        case CardType::SweeperCard:
            ShowCardUI2(card, false, card.faceUp);
            background(up ? SweeperFace : SweeperBack);
            break;
        case CardType::MirrorCard: {
            Show(card.doublePoint, false);
            Show(card.suitGo, false);
            // The mirror background is used only while the mirror overlay exists and tokenFactor
            // is above OpenCard; otherwise a face-up card looks like the kind it reflects.
            const bool whole = card.mirror && card.tokenFactor > TokenFactor::OpenCard;
            int bg = BgBack;
            bool ranks = false;
            // The stored value picks the look: suit 0 shows neither suit nor ranks, rank 0 with a
            // suit is a colour card, ranks up to 100 are plain, and larger ones are double.
            if (card.suit == 0 || card.rank == 0) {
                if (up) bg = whole ? BgMirror : BgFace;
                if (card.suit != 0) Show(card.suitGo, up);
            } else if (card.rank <= 100) {
                if (up) bg = whole ? BgMirror : BgFace;
                ranks = up;
            } else {
                if (up) bg = whole ? BgMirror : BgDoublePoint;
                Show(card.doublePoint, up);
            }
            // While the card is face down, bg is still BgBack from its start value and no ranks
            // are shown.
            if (card.cardBg) card.cardBg->sprite = CardBg(bg);
            ShowRanks(card, ranks);
            break;
        }
        case CardType::DoublePointCard:
            ShowCardUI2(card, false, up ? BgDoublePoint : BgBack);
            Show(card.doublePoint, up);
            break;
        default:
            ShowCardUI2(card, up, card.faceUp);
            break;
    }
}

int Model::GetCardLength(const CardList& list, int /*mode*/) const {
    Card* right = CardCtrl::GetTheRightestCardOnBoard(list, true);
    Card* left = CardCtrl::GetTheLeftestCardOnBoard(list, true);
    // Without a card at both ends the length is 0. A single card is its own left and right end, so
    // its span is 0 and the two halves make up its width.
    if (!right || !left) return 0;
    float span = std::fabs(right->GetTransform()->LocalPosition().x - left->GetTransform()->LocalPosition().x);
    // Each part is truncated before adding: centres at -200.6 and 300.5 with half lengths of 65.5
    // give 501 + 65 + 65 = 631.
    return eng::num::TruncToInt(span) + eng::num::TruncToInt(CardCtrl::GetRotateCardHalfLength(*right)) +
           eng::num::TruncToInt(CardCtrl::GetRotateCardHalfLength(*left));
}

float Model::GetFixLength() const {
    const int w = InterfaceCtrl::GetInstance()->fieldWidth;
    const int l1 = GetCardLength(*board[0], 1);
    const int lt = GetCardLength(tableCard, 1);
    // Half the field less half of list 0, less the margin beside the whole table, in integer
    // division. A field of 1000 with lengths 400 and 800 gives 500 - 200 - 100 = 200.
    return static_cast<float>(w / 2 - l1 / 2 - (w - lt) / 2);
}

namespace {

// Scales a card's reach with its tilt in either direction: the cosine is about 0.64 at 0 degrees,
// 0.87 at 20, and 1 at 50.
float EdgeCos(const Card& card) { return std::cos((50.f - std::fabs(card.rotate)) * eng::Mathf::Deg2Rad); }

// The outermost card on the board by extent; side -1 left, +1 right.
eng::Vector2 OuterCardPos(const CardList& list, int index, float side) {
    Card* best = nullptr;
    float bestX = 0;
    for (const auto& ref : list) {
        Card* c = ref.Get();
        if (!c) continue;
        // Cards are compared by their outer edge, not their centre, so a tilted card can win over
        // an upright one whose centre lies slightly farther out.
        float x = c->GetTransform()->Position().x + side * 1.3f * EdgeCos(*c);
        bool onBoard = c->tokenFactor == TokenFactor::Covered || c->tokenFactor == TokenFactor::Free;
        // The first card present is taken whatever its state, so a list with no Covered or Free
        // card still yields a position.
        if (!best || (onBoard && (side < 0 ? x < bestX : x > bestX))) {
            best = c;
            bestX = x;
        }
    }
    if (!best) return {0, 0};
    // The index picks the kind of point: 1 is the outer edge in local coordinates, 0 is the card's
    // centre in world coordinates, and other values give the origin.
    if (index == 1) {
        eng::Vector3 p = best->GetTransform()->LocalPosition();
        return {p.x + side * 130.f * EdgeCos(*best), p.y};
    }
    if (index == 0) {
        eng::Vector3 p = best->GetTransform()->Position();
        return {p.x, p.y};
    }
    return {0, 0};
}

}  // namespace

eng::Vector2 Model::TheLeftestCardPos(const CardList& list, int index) const { return OuterCardPos(list, index, -1.f); }

eng::Vector2 Model::TheRightestCardPos(const CardList& list, int index) const { return OuterCardPos(list, index, 1.f); }

std::string Model::numberHandle(const std::string& s) {
    // A minus sign stays in front of the first digit group.
    const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    std::string out = s.substr(0, start);
    const size_t len = s.size() - start;
    for (size_t i = 0; i < len; ++i) {
        // A comma goes in where the digits still to come make whole groups of three: -1234567
        // becomes -1,234,567. The test on i keeps 123456 from starting with a comma. Every
        // character after the sign counts as a digit, so the input must be a whole number.
        if (i > 0 && (len - i) % 3 == 0) out += ',';
        out += s[start + i];
    }
    return out;
}

float Model::GetABSAngle(eng::Vector2 from, eng::Vector2 to) {
    float angle = std::atan2(to.y - from.y, to.x - from.x) * eng::Mathf::Rad2Deg;
    // Opposite directions fold onto one angle from 0 to 180: from (0,0) to (1,1) is 45, and the
    // way back is -135 + 180 = 45.
    if (angle < 0) angle += 180.f;
    return angle;
}

}  // namespace game
