#pragma once
// The jigsaw bundle's panel templates, drawn in code: the bundle names the
// builder ("Jigsaw/JigsawRecallPanel") and the pictures come from the bundle.
namespace game::JigsawTemplates {

// Registers every jigsaw builder nothing has registered yet.
void Register();
// The builders of the box meter, the offers, the notices and the chapter list.
void RegisterPanels();

}  // namespace game::JigsawTemplates
