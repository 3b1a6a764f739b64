#pragma once

#include <string>

/// Hands the scripted ad clients their scripts from one JSON object:
/// {"display": {...}, "video": {...}, "mediation": {...}}, each section in the form its
/// client reads (`DisplayAdClient`, `VastPlayer`, `MediationClient`); a missing section
/// leaves that client as it was. False, with a log line, for other text or a bad section.
bool loadAdScripts(const std::string& text);
