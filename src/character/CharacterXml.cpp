#include "CharacterXml.h"

#include "CharacterLimits.h"

#include "core/content/XmlEncoding.h"
#include "core/content/XmlFile.h"
#include "core/content/XmlWellFormed.h"

#include <QXmlStreamReader>

bool parseCharacterXml(const QByteArray& data, XmlElement& root, CharacterProblem& error)
{
    // The gate every outside file passes. It also bounds the attributes of an element before
    // the reader below sees them: the reader's time grows with their square.
    const QByteArray utf8 = xmlAsUtf8(data);
    if (const std::optional<XmlFault> fault =
            findXmlFault(utf8, {0, CharacterLimits::attributes})) {
        error = {lineAt(utf8, fault->offset), fault->message};
        return false;
    }
    QXmlStreamReader xml(data);
    std::vector<XmlElement*> open;
    int elements = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // Bounded before the tree grows: every element costs memory, and the deepest
            // legal nesting is the parts' limit inside <character><parts>, plus a <look>.
            const int depth = static_cast<int>(open.size()) + 1;
            if (++elements > CharacterLimits::elements) {
                error = {static_cast<int>(xml.lineNumber()),
                         QStringLiteral("more than %1 elements").arg(CharacterLimits::elements)};
                return false;
            }
            if (depth > CharacterLimits::partDepth + 3) {
                error = {static_cast<int>(xml.lineNumber()),
                         QStringLiteral("<%1> nested more than %2 parts deep")
                             .arg(xml.name().toString())
                             .arg(CharacterLimits::partDepth)};
                return false;
            }
            XmlElement element{xml.name().toString(),
                               xml.attributes(),
                               static_cast<int>(xml.lineNumber()),
                               {},
                               {}};
            if (open.empty()) {
                root = std::move(element);
                open.push_back(&root);
            } else {
                open.back()->children.push_back(std::move(element));
                open.push_back(&open.back()->children.back());
            }
        } else if (xml.isEndElement()) {
            open.pop_back();
        } else if (xml.isCharacters() && !xml.isWhitespace() && !open.empty() &&
                   open.back()->name == QLatin1String("file")) {
            // Embedded file contents are the only text the format has.
            open.back()->text += xml.text();
        }
    }
    if (xml.hasError()) {
        error = {static_cast<int>(xml.lineNumber()),
                 QStringLiteral("not well-formed XML: %1").arg(xml.errorString())};
        return false;
    }
    return true;
}
