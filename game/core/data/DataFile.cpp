/*
 * Returns a reference, so a changed Date::dataPath applies to later key accesses.
 */
#include "game/core/data/DataFile.h"

#include "game/core/data/Date.h"

namespace game::DataFile {

const std::string& Path() { return Date::dataPath; }

}  // namespace game::DataFile
