#pragma once
// The fertile-field object templates, drawn in code and instantiated by name:
// "FFTip" (a challenge-target tile), "Brush" (the paint award's can and
// mist), "FFLevelLock" (the six-piece lock over a button opened by a row
// opening) and "ffLevelFlash" (the light sweeping across an open button).
namespace game::FertileFieldObjectTemplates {

// Registers every builder nothing has registered yet.
void Register();

}  // namespace game::FertileFieldObjectTemplates
