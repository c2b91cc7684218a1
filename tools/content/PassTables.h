#pragma once
// The pass reward tables (content/tables/pass/): 30 rows each, one per grade.
#include <string>
#include <vector>

namespace content {

// The five table names, free tables first.
const std::vector<std::string>& PassTableNames();
// The rules a table must keep: 30 rows of known reward codes (never the
// unused packs 15 and 16); the effect codes 9 to 14 only on gold tables and
// at most once each (collecting adds equal codes as integers); packs only on
// the album tables; integer counts for every code but the effects. Returns
// one line per broken rule.
std::vector<std::string> CheckPassTable(const std::string& name, const std::string& json);

}  // namespace content
