#pragma once
// The account dialog's and the e-mail popup's templates, "UI/FaceBookPanel"
// and "UI/MailPanel", made in code.
namespace game::AccountTemplates {

// Registers the two templates where nothing else has.
void Register();

}  // namespace game::AccountTemplates
