/*
 * Lends a pugixml walk to a callback, narrowed by node name.
 */
#include "nxkit/platform/ios/XmlTreeWalker.h"

namespace NX3 {

xmlTreeWalker::xmlTreeWalker(std::function<bool(pugi::xml_node)> visitor, std::string filter)
    : m_visitor(std::move(visitor))
    , m_filter(std::move(filter))
{
}

bool xmlTreeWalker::for_each(pugi::xml_node& node)
{
    // True skips only this node; its descendants are still walked.
    if (!m_filter.empty() && m_filter != node.name())
        return true;
    return m_visitor(node);
}

} // namespace NX3
