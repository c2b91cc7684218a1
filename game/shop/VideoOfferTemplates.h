#pragma once
// The built-in templates of the small video offers: the ticket discount, the
// free gift and the collect-again panel.
namespace game::VideoOfferTemplates {

// Registers each of them that nothing has registered yet.
void Register();

}  // namespace game::VideoOfferTemplates
