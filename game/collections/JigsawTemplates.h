#pragma once
// The jigsaw bundle's panel templates, drawn in code: the bundle names the
// builder ("Jigsaw/JigsawRecallPanel") and the pictures come from the bundle.
namespace game::JigsawTemplates {

// Registers every jigsaw builder nothing has registered yet.
void Register();

}  // namespace game::JigsawTemplates
