#pragma once
// Pictures for sprite names that have no artwork yet, so every screen is
// readable before the art exists. Sizes are at 100 pixels per world unit
// (times `scale`). The names answered:
//
//   card/<suit>/<rank>   a whole face, 140 x 218: suit 1 diamonds, 2 clubs,
//                        3 hearts, 4 spades; rank 1 (A) to 13 (K), e.g. "card/3/12"
//   card/back, card/blank, card/addN, card/wild, card/double, card/mirror
//                        the card backgrounds, in the order of the board's
//                        cardBgs (back, plain face, add-N, wild, double-rank, mirror)
//   r<rank>, b<rank>     the rank in red or black, 44 x 52 (board part)
//   sr<rank>, sb<rank>   the small rank in red or black, 28 x 32
//   s<suit>, bs<suit>    the suit, 32 x 32, and the big suit, 84 x 84
//   特殊玩法-加牌+<n>      the add-N badge "+n", 72 x 44
//   奖励金币<i>            the reward coin of level i, 48 x 48
//   特殊玩法-加牌牌底-new2+2px, 游戏中-功能牌-wild-new2+2px, 虫子牌, 小鸟牌, 随机牌,
//   风车牌, 风车牌牌背     the special faces and backs (add-N, wild, bug, bird,
//                        random back, windmill, windmill back), labelled shapes
//
// Any other name gets a labelled placeholder, 160 x 80, coloured from the name.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace eng::render {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

Picture PaintSprite(const std::string& name, float scale = 1);

// The bundle packer's placeholder painter: bundle::SetPlaceholderPainter(render::PaintPlaceholder).
void PaintPlaceholder(const std::string& name, int& width, int& height, std::vector<unsigned char>& rgba);

// An atlas with a painted sprite for each listed name (duplicates once), at
// 100 x scale pixels per unit so the world size stays that of scale 1. Names
// not listed stay missing, as with real content.
std::unique_ptr<SpriteAtlas> ProceduralAtlas(const std::string& atlasName, const std::vector<std::string>& names,
                                             float scale = 1);

std::string CardFaceName(int suit, int rank);
// The 52 whole faces, suit by suit.
std::vector<std::string> CardFaceNames();
// The six card backgrounds in cardBgs order.
std::vector<std::string> CardBackgroundNames();
// Every part name the board composes cards from (ranks, suits, badges, special faces).
std::vector<std::string> BoardPartNames();

}  // namespace eng::render
