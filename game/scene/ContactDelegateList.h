#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

class SingleBodyObject;

/// The delegates of one contact callback. Each is registered for the contacts
/// of one element's bodies, or for every contact (no element). A contact
/// reaches the delegates of its two elements and those of every contact, all
/// in registration order, so each delegate sees what one list walked from the
/// start would show it, at a cost that does not grow with the level. Keeps
/// duplicates; owns nothing.
template <class Delegate>
class ContactDelegateList {
public:
    void add(Delegate* delegate, const SingleBodyObject* element)
    {
        entriesOf(element).push_back(Entry{m_nextOrder++, delegate});
        if (element)
            m_elementMask |= maskBit(element);
        std::vector<const SingleBodyObject*>& elements = m_elementsOf[delegate];
        if (std::find(elements.begin(), elements.end(), element) == elements.end())
            elements.push_back(element);
    }

    /// Removes every entry of the delegate. During a walk its entries are not
    /// called again and leave when the outermost walk ends.
    void remove(Delegate* delegate)
    {
        const auto found = m_elementsOf.find(delegate);
        if (found == m_elementsOf.end())
            return;
        for (const SingleBodyObject* element : found->second) {
            for (Entry& entry : entriesOf(element)) {
                if (entry.delegate == delegate)
                    entry.delegate = nullptr;
            }
            if (m_walking == 0)
                sweep(element);
        }
        m_holes = m_holes || m_walking > 0;
        m_elementsOf.erase(found);
    }

    void clear()
    {
        m_elementsOf.clear();
        m_elementMask = 0;
        if (m_walking == 0) {
            m_everyContact.clear();
            m_byElement.clear();
            return;
        }
        // a walk still reads the lists: empty them in place
        for (Entry& entry : m_everyContact)
            entry.delegate = nullptr;
        for (auto& element : m_byElement) {
            for (Entry& entry : element.second)
                entry.delegate = nullptr;
        }
        m_holes = true;
    }

    /// Calls call(delegate) for the delegates of a contact between a and b, in
    /// registration order, until one returns true; without a delegate, reads
    /// nothing of either element. Delegates added meanwhile wait for the next
    /// contact.
    template <class Call>
    void walk(const SingleBodyObject* a, const SingleBodyObject* b, Call call)
    {
        Cursor cursors[3] = {cursorOf(nullptr), cursorOf(a), a != b ? cursorOf(b) : Cursor{}};
        if (!earliest(cursors))
            return;
        ++m_walking;
        while (Cursor* next = earliest(cursors)) {
            Delegate* delegate = (*next->entries)[next->at++].delegate;
            if (delegate && call(delegate))
                break;
        }
        if (--m_walking == 0 && m_holes)
            sweepAll();
    }

private:
    struct Entry {
        uint64_t order = 0;
        Delegate* delegate = nullptr;
    };
    // the part of one list a walk covers: the entries there when it began
    struct Cursor {
        const std::vector<Entry>* entries = nullptr;
        size_t at = 0;
        size_t end = 0;
    };

    std::vector<Entry>& entriesOf(const SingleBodyObject* element)
    {
        return element ? m_byElement[element] : m_everyContact;
    }

    Cursor cursorOf(const SingleBodyObject* element) const
    {
        if (!element)
            return Cursor{&m_everyContact, 0, m_everyContact.size()};
        if ((m_elementMask & maskBit(element)) == 0)
            return Cursor{};
        const auto found = m_byElement.find(element);
        return found == m_byElement.end() ? Cursor{} : Cursor{&found->second, 0, found->second.size()};
    }

    // one bit per element address, folded: most contacts are between elements nobody listens to,
    // and the mask tells them so without a lookup
    static uint64_t maskBit(const SingleBodyObject* element)
    {
        const auto address = reinterpret_cast<uintptr_t>(element);
        return uint64_t{1} << (((address >> 4) ^ (address >> 10)) & 63);
    }

    static Cursor* earliest(Cursor (&cursors)[3])
    {
        Cursor* next = nullptr;
        for (Cursor& cursor : cursors) {
            if (cursor.at < cursor.end &&
                (!next || (*cursor.entries)[cursor.at].order < (*next->entries)[next->at].order))
                next = &cursor;
        }
        return next;
    }

    static void dropHoles(std::vector<Entry>& entries)
    {
        std::erase_if(entries, [](const Entry& entry) { return !entry.delegate; });
    }

    void sweep(const SingleBodyObject* element)
    {
        std::vector<Entry>& entries = entriesOf(element);
        dropHoles(entries);
        if (element && entries.empty())
            m_byElement.erase(element);
    }

    void sweepAll()
    {
        m_holes = false;
        dropHoles(m_everyContact);
        for (auto element = m_byElement.begin(); element != m_byElement.end();) {
            dropHoles(element->second);
            element = element->second.empty() ? m_byElement.erase(element) : std::next(element);
        }
    }

    std::vector<Entry> m_everyContact;
    std::unordered_map<const SingleBodyObject*, std::vector<Entry>> m_byElement;
    // the lists each delegate is in, so that removing it visits only those
    std::unordered_map<Delegate*, std::vector<const SingleBodyObject*>> m_elementsOf;
    // the bits of every element added since the last clear
    uint64_t m_elementMask = 0;
    uint64_t m_nextOrder = 0;
    int m_walking = 0;
    bool m_holes = false;
};
