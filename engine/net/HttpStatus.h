#pragma once
// The texts a finished request reports in Error().
#include <string>

namespace eng::HttpStatus {

// "HTTP/1.1 <code> <reason>", with the received reason phrase, or the
// standard one when the server sent none.
std::string StatusLine(long code, const std::string& receivedReason);

// The standard reason phrase of a status code; "" for an unknown code.
std::string ReasonPhrase(long code);

// The text of a failed transfer, from its libcurl result code.
std::string TransferErrorText(int curlCode);

}  // namespace eng::HttpStatus
