#pragma once

#include <QString>

#include <pugixml.hpp>

#include <span>
#include <vector>

// Walking a read document: finding items and their values, and reading text.

// One item of a file and the elements its values are read from.
struct XmlItem {
    pugi::xml_node element;
    // For each value name asked for, in that order: the first element of that name among the
    // item's descendants in document order, or a null node when the item has none.
    std::vector<pugi::xml_node> values;
};

// Every element named `itemName` below `root` at any depth, in document order, an item inside
// another one included, each with its values named `valueNames`. One walk over the document
// finds them all, so the time grows with the document's size, not with its nesting.
std::vector<XmlItem> itemsNamed(const pugi::xml_node& root, const char* itemName,
                                std::span<const char* const> valueNames);
// The first child element of `element` named `name`, or a null node.
pugi::xml_node childElement(const pugi::xml_node& element, const char* name);
// All character data inside `element`, concatenated, without surrounding white space.
QString elementText(const pugi::xml_node& element);
