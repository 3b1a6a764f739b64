#pragma once

class ZDictionary;

/// This device's coins and boosters in the cloud ("SUPERPOWERS_PREFS", one
/// entry per device), so a reinstall gets them back. A restore only raises
/// counters: what was earned here while cloud save was off is never lost.
class Mok2Superpowers {
public:
    /// The counters (bundle-prefixed), the royal bundle's state and each
    /// personal offer's purchased flag, as they are now. Autoreleased.
    ZDictionary* buildEntry();
    /// Nothing was ever used here, and the entry holds at least the coins this
    /// device has.
    bool canRestore(ZDictionary* entry);
    /// Raises every counter to the entry's value and grants back the royal
    /// bundle and the personal offers the entry marks bought.
    void restore(ZDictionary* entry);
    /// Writes buildEntry as this device's entry.
    void push();
};
