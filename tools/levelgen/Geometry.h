#pragma once
// Card rectangles on a board field and the game's measures over them: the
// overlap test that decides covers, the rotated half width and the
// card-length of a list.
#include <array>
#include <vector>

#include "tools/levelgen/Level.h"

namespace levelgen {

constexpr double CardWidth = 140.0;
constexpr double CardHeight = 218.0;

struct Point {
    double x = 0, y = 0;
};

// Bottom-left, top-left, top-right, bottom-right, then the centre.
std::array<Point, 5> CardPoints(double x, double y, double rotationDegrees);

// The two rotated rectangles overlap: bounding boxes first, then each card's
// five points against the other's quadrilateral by the crossing-number test.
bool Overlap(const CardItem& under, const CardItem& above);

// Half the horizontal extent of a rotated card: 109 sin|r| + 70 cos|r|.
double RotatedHalfLength(float rotationDegrees);

// The horizontal extent of a list as the game measures it (0 for none).
int CardLength(const std::vector<CardItem>& cards);

// Sets every card's covers from the overlaps within the list: a card covers
// every card with a lower id that it overlaps. Cards must be in id order.
void ComputeCovers(std::vector<CardItem>& cards);

}  // namespace levelgen
