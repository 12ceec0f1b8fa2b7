// The gate in front of every XML reader, on any bytes: what it lets through, the store's XML
// library reads, and within the bounds the gate was given.

#include "FuzzSupport.h"
#include "core/content/XmlWellFormed.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

constexpr XmlBounds kBounds{8, 4};

// The deepest nesting of elements and the most attributes on one element.
void measure(const pugi::xml_node& node, int depth, int& deepest, int& attributes)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        deepest = std::max(deepest, depth + 1);
        attributes = std::max(attributes,
                              int(std::distance(child.attributes_begin(), child.attributes_end())));
        measure(child, depth + 1, deepest, attributes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (findXmlFault(input, kBounds))
        return 0;
    // Looser bounds never refuse what tighter ones let through.
    if (findXmlFault(input))
        std::abort();
    QByteArray text = input;
    pugi::xml_document document;
    if (!document.load_buffer_inplace(text.data(), size_t(text.size()),
                                      pugi::parse_default | pugi::parse_declaration |
                                          pugi::parse_doctype | pugi::parse_comments |
                                          pugi::parse_pi,
                                      pugi::encoding_utf8))
        std::abort();
    int deepest = 0;
    int attributes = 0;
    measure(document, 0, deepest, attributes);
    if (deepest > kBounds.depth || attributes > kBounds.attributes)
        std::abort();
    return 0;
}
