#pragma once
// Steps 2 to 4 of a generated file: the layout from the shape library (rows
// of cards from the back to the front: pyramids, walls, diamonds, columns,
// twin and triple peaks, towers, staircases for Roll), ids bottom-up and
// covers from overlap, then the card types and the extras (ropes, chain
// locks, ladders, balls) the plan asks for. The stock is sized afterwards.
#include <string>

#include "tools/levelgen/Level.h"
#include "tools/levelgen/Pcg32.h"
#include "tools/levelgen/Plan.h"

namespace levelgen {

// False with a reason when this draw gave no board that keeps the rules;
// the caller draws again. `ease` from -1 to 1 leans the draw towards harder
// boards (narrow fronts, deep rows, more small locks) or easier ones.
bool BuildBoard(const Plan& plan, Pcg32& rng, double ease, Level& out, std::string& why);

// Free cards at the start: a card nothing lies on.
int FreeCount(const CardList& list);

}  // namespace levelgen
