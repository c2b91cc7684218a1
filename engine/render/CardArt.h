#pragma once
// Card pictures drawn in code: faces from suit and rank, backs, the special
// faces and the parts the board composes a card from. Suits are numbered as
// the game numbers them: 1 diamonds, 2 clubs, 3 hearts, 4 spades (1 and 3
// red); ranks 1 (A) to 13 (K). Sizes are at 100 pixels per world unit times
// `scale`; a whole card is 140 x 218.
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Paint.h"

namespace eng::render::CardArt {

constexpr int kCardWidth = 140, kCardHeight = 218;

bool IsRed(int suit);
// "A", "2" ... "10", "J", "Q", "K"; the number itself outside 1..13.
std::string RankLabel(int rank);
Color SuitColor(int suit);

// A suit's shape filling `box` (pixels, y down); nothing for a suit outside 1..4.
void DrawSuit(Paint& p, int suit, Rect box, Color color);

Paint Face(int suit, int rank, float scale);
Paint Back(float scale);
// A plain face in `fill` with a big centred label (and a small one in the corners).
Paint SpecialFace(Color fill, Color ink, const std::string& label, float scale);
// A back in `fill` with a label in the middle ("?" for the random card).
Paint LabelledBack(Color fill, const std::string& label, float scale);
// The rank alone (a board part), in the suit colour of `red`.
Paint RankGlyph(int rank, bool red, int width, int height, float scale);

}  // namespace eng::render::CardArt
