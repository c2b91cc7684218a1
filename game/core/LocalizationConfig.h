#pragma once
// A dictionary of texts: one built-in resource per language, and the title
// text of each jigsaw chapter bundle.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct LocalizationItem {
    std::string key, value;
};
ENG_JSON_FIELDS(LocalizationItem, key, value)

struct LocalizationConfig {
    eng::List<LocalizationItem> LocalizationItemList;
};
ENG_JSON_FIELDS(LocalizationConfig, LocalizationItemList)

}  // namespace game
