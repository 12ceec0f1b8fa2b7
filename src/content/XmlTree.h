#pragma once

#include <QString>

#include <vector>

namespace pugi {
class xml_node;
} // namespace pugi

// Walking a read document: finding elements by name and reading their text.

// Every element named `name` below `root` at any depth, in document order.
std::vector<pugi::xml_node> elementsNamed(const pugi::xml_node& root, const char* name);
// The first element named `name` below `element`, in document order, or a null node.
pugi::xml_node firstDescendant(const pugi::xml_node& element, const char* name);
// All character data inside `element`, concatenated, without surrounding white space.
QString elementText(const pugi::xml_node& element);
