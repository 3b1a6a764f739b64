#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>

namespace NX3 {

/// Visits the nodes of a walk whose name matches the filter (every node when
/// empty); the visitor returns false to stop the walk.
class xmlTreeWalker : public pugi::xml_tree_walker {
public:
    xmlTreeWalker(std::function<bool(pugi::xml_node)> visitor, std::string filter);

    bool for_each(pugi::xml_node& node) override;

private:
    std::function<bool(pugi::xml_node)> m_visitor;
    std::string m_filter;
};

} // namespace NX3
