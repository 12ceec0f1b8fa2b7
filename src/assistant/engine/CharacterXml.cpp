#include "CharacterXml.h"

#include <QXmlStreamReader>

bool parseCharacterXml(const QByteArray& data, XmlElement& root, CharacterProblem& error)
{
    QXmlStreamReader xml(data);
    std::vector<XmlElement*> open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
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
