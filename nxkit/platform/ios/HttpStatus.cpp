/*
 * Converts raw status codes to the enumeration and enumerators to printable names, both through
 * one table. The conversion and the stream operator share the same lookup, so a code counts as
 * known exactly when it has a row there. An enumerator added to the header without a row would
 * still convert to Undefined and print nothing.
 */
#include "nxkit/platform/ios/HttpStatus.h"

#include "nxkit/core/Log.h"

namespace NX3 {

namespace {

struct StatusName {
    HttpStatus status;
    const char* name = nullptr;
};

// Undefined has a row of its own, so code 0 converts without a warning and prints as
// "HttpStatus::Undefined (0)". The codes are distinct, so the order of the rows does not affect
// the result.
const StatusName kStatusNames[] = {
    {HttpStatus::Undefined, "Undefined"},
    {HttpStatus::Ok, "Ok"},
    {HttpStatus::Created, "Created"},
    {HttpStatus::Accepted, "Accepted"},
    {HttpStatus::NotAuthoritative, "NotAuthoritative"},
    {HttpStatus::NoContent, "NoContent"},
    {HttpStatus::Reset, "Reset"},
    {HttpStatus::Partial, "Partial"},
    {HttpStatus::MultipleChoices, "MultipleChoices"},
    {HttpStatus::MovedPermanently, "MovedPermanently"},
    {HttpStatus::MovedTemporarily, "MovedTemporarily"},
    {HttpStatus::SeeOther, "SeeOther"},
    {HttpStatus::NotModified, "NotModified"},
    {HttpStatus::UseProxy, "UseProxy"},
    {HttpStatus::BadRequest, "BadRequest"},
    {HttpStatus::Unauthorized, "Unauthorized"},
    {HttpStatus::PaymentRequired, "PaymentRequired"},
    {HttpStatus::Forbidden, "Forbidden"},
    {HttpStatus::NotFound, "NotFound"},
    {HttpStatus::BadMethod, "BadMethod"},
    {HttpStatus::NotAcceptable, "NotAcceptable"},
    {HttpStatus::ProxyAuthRequired, "ProxyAuthRequired"},
    {HttpStatus::ClientTimeout, "ClientTimeout"},
    {HttpStatus::Conflict, "Conflict"},
    {HttpStatus::Gone, "Gone"},
    {HttpStatus::LengthRequired, "LengthRequired"},
    {HttpStatus::PreconditionFailed, "PreconditionFailed"},
    {HttpStatus::EntityTooLarge, "EntityTooLarge"},
    {HttpStatus::RequestTooLong, "RequestTooLong"},
    {HttpStatus::UnsupportedType, "UnsupportedType"},
    {HttpStatus::UnavailableForLegalReasons, "UnavailableForLegalReasons"},
    {HttpStatus::InternalError, "InternalError"},
    {HttpStatus::NotImplemented, "NotImplemented"},
    {HttpStatus::BadGateway, "BadGateway"},
    {HttpStatus::Unavailable, "Unavailable"},
    {HttpStatus::GatewayTimeout, "GatewayTimeout"},
    {HttpStatus::VersionNotSupported, "VersionNotSupported"},
};

// A linear scan that answers null for an unlisted code. The pointer refers to the static table, so
// callers may keep it and must not free it.
const StatusName* findStatus(int32_t code)
{
    for (const StatusName& entry : kStatusNames) {
        if (static_cast<int32_t>(entry.status) == code)
            return &entry;
    }
    return nullptr;
}

} // namespace

HttpStatus toHttpStatus(int32_t code)
{
    if (const StatusName* entry = findStatus(code))
        return entry->status;
    // Code 418, for example, has no row: it is logged here and becomes Undefined, so the caller
    // can no longer tell which number arrived.
    log(LogLevel::Warning, LogTags::Network, "Unknown HTTP status: %1, forced to be HttpStatus::Undefined", code);
    return HttpStatus::Undefined;
}

std::ostream& operator<<(std::ostream& out, HttpStatus status)
{
    const int32_t code = static_cast<int32_t>(status);
    if (const StatusName* entry = findStatus(code))
        out << "HttpStatus::" << entry->name << " (" << code << ")";
    return out;
}

} // namespace NX3
