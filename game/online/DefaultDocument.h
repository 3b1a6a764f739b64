#pragma once

class XMLNode;

/// Parses a built-in document once and keeps its root for the life of the process.
XMLNode* keepDefaultDocument(const char* text);
