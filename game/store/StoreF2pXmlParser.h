#pragma once

/// The store configuration parser. Stand-in until the store screens are built: it reads no catalogue yet.
class StoreF2pXmlParser {
};
