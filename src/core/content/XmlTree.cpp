#include "XmlTree.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

bool isElement(const pugi::xml_node& node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

bool isLayout(const pugi::xml_node& node)
{
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char* c = node.value(); *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

enum class Walk { Into, Over };

// Visits the nodes below `root` in document order; `visit` says whether to go into a node's
// children or past them. Only elements can hold further nodes, so nothing else is
// asked for children.
template <typename Visit> void forEachDescendant(const pugi::xml_node& root, Visit visit)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        if (visit(node) == Walk::Into && node.type() == pugi::node_element) {
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        pugi::xml_node next = node.next_sibling();
        while (!next) {
            node = node.parent();
            if (!node || node == root)
                return;
            next = node.next_sibling();
        }
        node = next;
    }
}

} // namespace

pugi::xml_node childElement(const pugi::xml_node& element, const char* name)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (isElement(child, name))
            return child;
    }
    return {};
}

QString elementText(const pugi::xml_node& element)
{
    // Nearly every value is one piece of text, kept inside the element or in its only child.
    // Text kept inside the element comes before any child, so both count only alone.
    const pugi::xml_node only = element.first_child();
    if (!only)
        return QString::fromUtf8(element.value()).trimmed();
    if (!only.next_sibling() && *element.value() == '\0' &&
        (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        return QString::fromUtf8(only.value()).trimmed();

    // Text kept inside an element is the first piece of its content, so it comes first.
    QByteArray text = element.value();
    forEachDescendant(element, [&](const pugi::xml_node& node) {
        // An element's own value is the text it holds alone (empty when it holds none);
        // comments and processing instructions are not character data.
        // White space alone between two elements is layout, whether or not the file was
        // read keeping it.
        const pugi::xml_node_type type = node.type();
        if ((type == pugi::node_pcdata && !isLayout(node)) || type == pugi::node_cdata ||
            type == pugi::node_element)
            text += node.value();
        return Walk::Into;
    });
    return QString::fromUtf8(text).trimmed();
}

std::vector<pugi::xml_node> elementsNamed(const pugi::xml_node& root, const char* name)
{
    std::vector<pugi::xml_node> found;
    forEachDescendant(root, [&](const pugi::xml_node& node) {
        if (!isElement(node, name))
            return Walk::Into;
        found.push_back(node);
        return Walk::Over;
    });
    return found;
}
