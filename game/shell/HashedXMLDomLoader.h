#pragma once

#include "game/shell/XmlLoader.h"

#include <string>

/// Loads a digest-verified data file: "[", 32 lower-case hex digits, "]", one separator
/// byte, then the XML payload. The digest is the MD5 of the owner's key followed by the
/// payload bytes exactly as they stand in the file; only a matching file is parsed.
/// Every failure reaches the XML delegate as a null root with success false.
class HashedXMLDomLoader : public NX2::Bms::XmlLoader {
public:
    /// Supplies the key; asked anew on every load.
    class PasswordGenerator {
    public:
        virtual ZString* generatePassword() = 0;
        virtual ~PasswordGenerator() = default;
    };

    /// The bytes before the payload: bracketed digest and separator.
    static constexpr int32_t kHeaderLength = 35;

    /// Runs init and keeps the generator (not owned: the owner outlives its loader).
    HashedXMLDomLoader* initWithPasswordGenerator(PasswordGenerator* generator);
    const char* className() const override { return "HashedXMLDomLoader"; }

    /// Verifies, then continues as the plain loader with the payload or without data.
    void dataLoaded(ZData* data, ZString* source, bool success) override;

    /// The payload of a file whose digest matches the key, autoreleased; null otherwise.
    static ZData* verifiedPayload(const ZData* file, const std::string& key);

private:
    PasswordGenerator* passwordGenerator = nullptr;
};
