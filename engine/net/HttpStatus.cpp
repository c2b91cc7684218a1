/*
 * Turns the outcome of a request into display text: a status line for an answer that carried a
 * code, a short message for a transfer that libcurl reports as failed. StatusLine leans on
 * ReasonPhrase for wording, while TransferErrorText stands alone. The functions depend on their
 * arguments alone and keep no state.
 */
#include "engine/net/HttpStatus.h"

#include <curl/curl.h>

namespace eng::HttpStatus {

std::string ReasonPhrase(long code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

std::string StatusLine(long code, const std::string& receivedReason) {
    std::string reason = receivedReason.empty() ? ReasonPhrase(code) : receivedReason;
    std::string line = "HTTP/1.1 " + std::to_string(code);
    // A code outside the table with no received phrase leaves the reason empty, and then the space
    // is left out too: 404 gives "HTTP/1.1 404 Not Found", 299 gives "HTTP/1.1 299" with no
    // trailing blank.
    if (!reason.empty()) line += " " + reason;
    return line;
}

std::string TransferErrorText(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return "Unsupported URL";
        // The connection broke after the answer had begun.
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return "Transfer interrupted";
        default:
            // libcurl returns a pointer to its own constant text; the conversion to std::string
            // copies it, so nothing has to be freed here.
            return curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
}

}  // namespace eng::HttpStatus
