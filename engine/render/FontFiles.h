#pragma once
// The font files text is drawn with: DejaVu Sans (fonts-dejavu-core) for
// Latin and most scripts, and a CJK font for the characters it lacks: the
// setting "font.cjk" when that file exists, else the first font fontconfig
// lists for Chinese (sans faces first), else none. Looked up once per process
// (the setting is read again when it changes).
#include <string>

namespace eng::render::FontFiles {

enum class Style { Regular, Bold, Italic, BoldItalic };

// The DejaVu Sans file of that style (the regular one when the style is
// missing); empty when DejaVu is not installed.
std::string Latin(Style style = Style::Regular);
// Empty when no CJK font is found.
std::string Cjk();

}  // namespace eng::render::FontFiles
