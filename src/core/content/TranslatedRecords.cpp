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
    const std::size_t valueCount = std::size_t(valueNames.size());
    result.m_valueNames = valueNames;
    std::vector<int> keys;
    int position = 0;
    for (const XmlItem& element : itemsNamed(document, elementName, names)) {
        ++position;
        int key = position;
        if (match == Match::ByNumber) {
            const pugi::xml_node number = element.values[0];
            if (!number)
                continue;
            try {
                key = toInt16(elementText(number));
            } catch (const RuntimeError&) {
                continue;
            }
        }
        keys.push_back(key);
        for (std::size_t i = 0; i < valueCount; ++i) {
            const pugi::xml_node value = element.values[i + 1];
            result.m_texts.push_back(value ? elementText(value) : QString());
        }
    }

    // The records grouped by key, each group in document order: the n-th record of a key goes
    // with the English file's n-th record of that key. Two passes over the keys, as a counting
    // sort, so that a key with many records costs no more than many keys.
    for (const int key : keys)
        ++result.m_byKey[key].count;
    qsizetype start = 0;
    for (Records& records : result.m_byKey) {
        records.start = start;
        start += records.count;
        records.count = 0;
    }
    result.m_order.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Records& records = result.m_byKey[keys[i]];
        result.m_order[std::size_t(records.start + records.count++)] = i;
    }
    return result;
}

QString TranslatedRecords::text(int key, int occurrence, const QString& valueName) const
{
    const auto records = m_byKey.constFind(key);
    if (records == m_byKey.cend() || occurrence < 0 || occurrence >= records->count)
        return {};
    const qsizetype value = m_valueNames.indexOf(valueName);
    if (value < 0)
        return {};
    const std::size_t record = m_order[std::size_t(records->start + occurrence)];
    return m_texts[record * std::size_t(m_valueNames.size()) + std::size_t(value)];
}
