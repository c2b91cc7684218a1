#pragma once
// The built-in templates of the booster offers: the +5 sale, the give-up
// offer, the booster sale, the end-of-level pack offer and the buy-one-booster dialog.
namespace game::BoosterOfferTemplates {

// Registers each of them that nothing has registered yet.
void Register();

}  // namespace game::BoosterOfferTemplates
