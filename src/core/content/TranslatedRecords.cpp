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
    // The number first, then the values, each found by the same one walk over the file.
    std::vector<QByteArray> tags;
    tags.push_back("Num");
    for (const QString& name : valueNames)
        tags.push_back(name.toUtf8());
    std::vector<const char*> names;
    for (const QByteArray& tag : tags)
        names.push_back(tag.constData());
    int position = 0;
    for (const XmlItem& element : itemsNamed(document, elementName, names)) {
        ++position;
        Record record;
        if (match == Match::ByNumber) {
            const pugi::xml_node number = element.values[0];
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
        for (qsizetype i = 0; i < valueNames.size(); ++i) {
            if (const pugi::xml_node value = element.values[std::size_t(i) + 1])
                record.values.insert(valueNames[i], elementText(value));
        }
        // The records of one key in document order: the n-th of them goes with the English
        // file's n-th record of that key.
        result.m_byKey[record.key].push_back(result.m_records.size());
        result.m_records.push_back(std::move(record));
    }
    return result;
}

QString TranslatedRecords::text(int key, int occurrence, const QString& valueName) const
{
    const auto records = m_byKey.constFind(key);
    if (records == m_byKey.cend() || occurrence < 0 || std::size_t(occurrence) >= records->size())
        return {};
    return m_records[(*records)[std::size_t(occurrence)]].values.value(valueName);
}
