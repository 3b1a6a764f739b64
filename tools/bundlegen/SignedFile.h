#pragma once

#include <string>

/// A digest-verified data file: "[", the MD5 of key + payload as 32 lower-case hex digits,
/// "]", a newline, then the payload unchanged.
std::string signedFile(const std::string& key, const std::string& payload);

/// Signs the payload file into the output file with the key held in the key file (a key
/// never stands on a command line, where other users' process lists show it). A trailing
/// newline of the key file is not part of the key. False with a message on stderr.
bool signFile(const std::string& keyPath, const std::string& payloadPath, const std::string& outPath);
