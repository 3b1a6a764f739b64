#pragma once

#include <cstdint>
#include <ostream>

namespace NX3 {

/// The status codes the HTTP client knows; any other code becomes Undefined.
enum class HttpStatus : int32_t {
    Undefined = 0,
    Ok = 200,
    Created = 201,
    Accepted = 202,
    NotAuthoritative = 203,
    NoContent = 204,
    Reset = 205,
    Partial = 206,
    MultipleChoices = 300,
    MovedPermanently = 301,
    MovedTemporarily = 302,
    SeeOther = 303,
    NotModified = 304,
    UseProxy = 305,
    BadRequest = 400,
    Unauthorized = 401,
    PaymentRequired = 402,
    Forbidden = 403,
    NotFound = 404,
    BadMethod = 405,
    NotAcceptable = 406,
    ProxyAuthRequired = 407,
    ClientTimeout = 408,
    Conflict = 409,
    Gone = 410,
    LengthRequired = 411,
    PreconditionFailed = 412,
    EntityTooLarge = 413,
    RequestTooLong = 414,
    UnsupportedType = 415,
    UnavailableForLegalReasons = 451,
    InternalError = 500,
    NotImplemented = 501,
    BadGateway = 502,
    Unavailable = 503,
    GatewayTimeout = 504,
    VersionNotSupported = 505,
};

/// The enumerator of a known code; any other code logs a warning and gives Undefined.
HttpStatus toHttpStatus(int32_t code);

/// "HttpStatus::NotFound (404)"; nothing for a value outside the enumeration.
std::ostream& operator<<(std::ostream& out, HttpStatus status);

} // namespace NX3
