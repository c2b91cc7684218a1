#pragma once
// The built-in templates "UI/<class name>" of the popups the popup queue opens
// that have no look of their own yet: a titled card with a close button.
namespace game::QueuedPopupTemplates {

// Registers each of these templates that nothing has registered yet.
void RegisterMissing();

}  // namespace game::QueuedPopupTemplates
