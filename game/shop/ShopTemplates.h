#pragma once
// The built-in templates of the coin shop, the first-purchase offer, the 50/80
// sale and the free-coins hub.
namespace game::ShopTemplates {

// Registers each of them that nothing has registered yet.
void Register();

}  // namespace game::ShopTemplates
