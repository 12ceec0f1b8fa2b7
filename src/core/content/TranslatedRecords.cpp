#include "TranslatedRecords.h"

#include "XmlFile.h"
#include "XmlTree.h"

#include "core/base/Conversions.h"
#include "core/base/RuntimeError.h"

#include <pugixml.hpp>

TranslatedRecords TranslatedRecords::read(const QString& path, const char* elementName, Match match,
                                          const QStringList& valueNames)
{
    TranslatedRecords result;
    QByteArray utf8;
    pugi::xml_document document;
    const XmlLoad load = loadXmlFile(path, utf8, document);
    if (load.missing || !load.error.isEmpty())
        return result;
    result.m_read = true;
    int position = 0;
    for (const pugi::xml_node& element : elementsNamed(document, elementName)) {
        ++position;
        Record record;
        if (match == Match::ByNumber) {
            const pugi::xml_node number = childElement(element, "Num");
            if (!number)
                continue;
            try {
                record.key = toInt16(elementText(number));
            } catch (const RuntimeError&) {
                continue;
            }
        } else {
            record.key = position;
        }
        for (const QString& name : valueNames) {
            const QByteArray tag = name.toUtf8();
            const pugi::xml_node value = childElement(element, tag.constData());
            if (value)
                record.values.insert(name, elementText(value));
        }
        result.m_records.push_back(std::move(record));
    }
    return result;
}

QString TranslatedRecords::text(int key, int occurrence, const QString& valueName) const
{
    int seen = 0;
    for (const Record& record : m_records) {
        if (record.key != key)
            continue;
        if (seen++ == occurrence)
            return record.values.value(valueName);
    }
    return {};
}
