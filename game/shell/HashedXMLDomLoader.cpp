/*
 * Checks a data file against an MD5 digest before the base loader may parse it. The load callback
 * asks the generator for a key, has the static check compare digests and cut off the header, then
 * always hands over to the base class, with the payload or with null.
 */
#include "game/shell/HashedXMLDomLoader.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Md5.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <cstring>

HashedXMLDomLoader* HashedXMLDomLoader::initWithPasswordGenerator(PasswordGenerator* generator)
{
    init();
    passwordGenerator = generator;
    return this;
}

ZData* HashedXMLDomLoader::verifiedPayload(const ZData* file, const std::string& key)
{
    // Byte 0 is the bracket, 1 to 32 the digest, 33 the closing bracket, 34 the unchecked
    // separator. The length test comes first so that the fixed indexes stay inside the data;
    // exactly 35 bytes passes with an empty payload.
    if (!file || file->length < kHeaderLength || file->bytes[0] != '[' || file->bytes[33] != ']')
        return nullptr;
    const uint8_t* payload = file->bytes + kHeaderLength;
    const size_t payloadLength = static_cast<size_t>(file->length - kHeaderLength);
    // the parser gets these bytes, so these bytes are what the digest covers: decoding and
    // re-encoding first would let two different payloads pass under one digest
    Md5Context context;
    md5Init(&context);
    md5Update(&context, reinterpret_cast<const uint8_t*>(key.data()), key.size());
    md5Update(&context, payload, payloadLength);
    const std::string digest = md5HexFinal(&context);
    if (std::memcmp(digest.data(), file->bytes + 1, digest.size()) != 0)
        return nullptr;
    return ZData::createWithBytes(payload, static_cast<int32_t>(payloadLength));
}

void HashedXMLDomLoader::dataLoaded(ZData* data, ZString* source, bool success)
{
    ZData* payload = nullptr;
    if (success && passwordGenerator) {
        ZString* key = passwordGenerator->generatePassword();
        payload = verifiedPayload(data, key ? key->getUtf8String() : std::string());
        if (!payload)
            NX3::log(NX3::LogLevel::Warning, "HashedXMLDomLoader", "%1 failed its digest check",
                     source ? source->getUtf8String() : std::string());
    }
    XmlLoader::dataLoaded(payload, source, success && payload);
}
