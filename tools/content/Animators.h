#pragma once
// Animator controllers: content/animators/<name>.json, checked at build time
// (every state a controller names exists, transitions use declared bool
// parameters or triggers, events lie inside their state and call a method
// listed in content/animators/methods.json, the inventory of the names the
// game's classes register for animation events) and written to
// resources/Animators/<name>.json.
#include <map>
#include <string>
#include <vector>

namespace content {

// Reads and checks every controller below `folder`; problems go to `errors`
// (one line each) and the checked files to `out` (resource name -> text).
// A missing folder holds no controllers.
void CheckAnimators(const std::string& folder, std::map<std::string, std::string>& out,
                    std::vector<std::string>& errors);

}  // namespace content
