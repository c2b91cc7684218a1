#pragma once
// Reading what survives of a dictionary file that does not parse as a whole.
#include <string>
#include <vector>

#include "game/core/Jsons.h"

namespace game {

struct DictionaryRecovery {
    std::vector<LocalizationItem> items;  // in file order
    std::vector<int> brokenLines;         // 1-based lines with an item that does not read
};

// Every {"key": text, "value": text} object that reads on its own. Items are
// looked for one line at a time, so a broken quote spoils only its own line.
DictionaryRecovery RecoverDictionaryItems(const std::string& text);

}  // namespace game
