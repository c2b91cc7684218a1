#pragma once
// The accepted form of every value the game sends. Anything else is refused
// before it reaches the database or the file system.
#include <string_view>

namespace server::InputRules {

// Cloud user id: "fb_" + a social id, an e-mail address or a guest id. 1-128
// bytes of ASCII letters, digits, "_", "-", ".", "@", "+" and well-formed
// UTF-8 letters beyond ASCII; no spaces or control characters.
bool IsUserId(std::string_view text);

// Guest id: 1-64 ASCII letters and digits.
bool IsRandomId(std::string_view text);

// Gift code: exactly six ASCII digits.
bool IsGiftCode(std::string_view text);

// App version code: 1-9 decimal digits.
bool IsVersionCode(std::string_view text);

// Upload mode: "manual" or "auto".
bool IsUploadMode(std::string_view text);

// One segment of a served file's path: 1-128 of A-Z a-z 0-9 "._+-", not
// starting with '.'.
bool IsPathSegment(std::string_view text);

}  // namespace server::InputRules
