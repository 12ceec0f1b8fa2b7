#pragma once

#include <QString>

#include <vector>

namespace pugi {
class xml_node;
} // namespace pugi

// Walking a read document: finding elements by name and reading their text.

// Every element named `name` below `root` at any depth, in document order, except those inside
// another one: a record nested in a record is part of it, not a record of its own.
std::vector<pugi::xml_node> elementsNamed(const pugi::xml_node& root, const char* name);
// The first child element of `element` named `name`, or a null node. A record's values are
// its own children: looking deeper would cost time that grows with the square of the nesting.
pugi::xml_node childElement(const pugi::xml_node& element, const char* name);
// All character data inside `element`, concatenated, without surrounding white space.
QString elementText(const pugi::xml_node& element);
