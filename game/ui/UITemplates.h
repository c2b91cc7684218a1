#pragma once
// The built-in panel templates "UI/<class name>": the overlays, the notices,
// the loading cover and the download panels, drawn in code, and a bare
// template for each other panel class that has no look of its own yet.
namespace game::UITemplates {

// Registers every built-in template whose name nothing has registered yet.
void RegisterMissing();

}  // namespace game::UITemplates
