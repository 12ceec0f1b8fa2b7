#include "XmlTree.h"

#include <pugixml.hpp>

#include <algorithm>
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

// Visits the nodes below `root` in document order: `enter` as the walk reaches a node, `leave`
// once it is past everything inside it. Only elements can hold further nodes, so nothing else
// is asked for children. No recursion: the walk's own depth costs nothing.
template <typename Enter, typename Leave>
void forEachDescendant(const pugi::xml_node& root, Enter enter, Leave leave)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        enter(node);
        if (node.type() == pugi::node_element) {
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        leave(node);
        pugi::xml_node next = node.next_sibling();
        while (!next) {
            node = node.parent();
            if (!node || node == root)
                return;
            leave(node);
            next = node.next_sibling();
        }
        node = next;
    }
}

template <typename Enter> void forEachDescendant(const pugi::xml_node& root, Enter enter)
{
    forEachDescendant(root, enter, [](const pugi::xml_node&) {});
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
    });
    return QString::fromUtf8(text).trimmed();
}

std::vector<XmlItem> itemsNamed(const pugi::xml_node& root, const char* itemName,
                                std::span<const char* const> valueNames)
{
    std::vector<XmlItem> items;
    // The items whose element encloses the node the walk is at, outermost first.
    std::vector<std::size_t> open;
    // For each value name, the place in `open` from which on the items still lack it. An item
    // that lacks a value has seen no element of that name since it began, so neither has any
    // item inside it: those lacking a value are always the innermost ones.
    std::vector<std::size_t> firstLacking(valueNames.size(), 0);

    const auto enter = [&](const pugi::xml_node& node) {
        if (node.type() != pugi::node_element)
            return;
        for (std::size_t v = 0; v < valueNames.size(); ++v) {
            if (std::strcmp(node.name(), valueNames[v]) != 0)
                continue;
            // Each item takes each value once, so the walk stays linear however deep the
            // items lie in one another.
            for (std::size_t i = firstLacking[v]; i < open.size(); ++i)
                items[open[i]].values[v] = node;
            firstLacking[v] = open.size();
        }
        // Checked after the values: an item is not a value of its own.
        if (std::strcmp(node.name(), itemName) == 0) {
            open.push_back(items.size());
            items.push_back({node, std::vector<pugi::xml_node>(valueNames.size())});
        }
    };
    const auto leave = [&](const pugi::xml_node& node) {
        if (open.empty() || items[open.back()].element != node)
            return;
        open.pop_back();
        for (std::size_t& first : firstLacking)
            first = std::min(first, open.size());
    };

    forEachDescendant(root, enter, leave);
    return items;
}
