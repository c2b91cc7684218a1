#pragma once
// Level files as text. The writer fixes member order and number format, so a
// level always gives the same bytes. The reader is strict: every record and
// list must be present, in declaration order, with the right JSON kinds.
#include <string>
#include <string_view>

#include "tools/levelgen/Level.h"

namespace levelgen {

std::string WriteLevel(const Level& level);

// False with a reason when the text is not a level file of the full shape.
bool ReadLevel(std::string_view text, Level& out, std::string& error);

// The shortest text that reads back as the same float, always with a decimal point.
std::string FloatText(float v);

}  // namespace levelgen
