#pragma once
// The templates of the gem tournament's four popups, made in code.
namespace game::RubyRushTemplates {

// Registers "UI/RubyRushAddGemsPanel", "UI/RubyRushUpcomingPanel",
// "UI/RubyRushPanel" and "UI/RubyRushEndPanel" where no template is loaded.
void RegisterMissing();

}  // namespace game::RubyRushTemplates
