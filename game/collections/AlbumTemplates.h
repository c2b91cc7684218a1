#pragma once
// The album bundle's object templates, drawn in code: the bundle names the
// builder ("Album/StampCard", "Album/AlbumPackOpenPanel") and the pictures
// come from the bundle's atlases.
namespace game::AlbumTemplates {

// Registers every album builder nothing has registered yet.
void Register();
// The catalogue, pack pages, star center, completion and help builders (AlbumPanelTemplates.cpp).
void RegisterPanels();

}  // namespace game::AlbumTemplates
