/*
 * Builds the store over a base folder and a message service, and holds the XML steps its readers
 * share. OpenXmlList loads a file into a fresh Document and finds its items along with the values
 * named at opening. GetNodeText then reads one of those values from an item, and CloseXml drops
 * the Document. GetNodeText needs an open Document and may ask only for names given when it was
 * opened.
 */
#include "GetData.h"
#include "StoreOperation.h"
#include "XmlTree.h"

#include "core/base/Paths.h"
#include "core/base/PlatformServices.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

// Resolved against the base folder by installedOptionsFile.
const QString kOptionsFile = QStringLiteral("data\\options.xml");

} // namespace

GetData::GetData(QString baseDir, MessageBoxService& messages, QString userOptionsFile)
    : m_baseDir(std::move(baseDir))
    , m_messages(messages)
    , m_userOptionsFile(std::move(userOptionsFile))
{}

QString GetData::installedOptionsFile() const
{
    return resolvePath(m_baseDir, kOptionsFile);
}

GetData::~GetData() = default;

void GetData::OpenXmlList(const QString& path, const char* elementName,
                          std::vector<const char*> valueNames, XmlUse use)
{
    // Replaces and discards any Document still open.
    m_current = std::make_unique<Document>();
    m_current->load = loadXmlFile(path, m_current->utf8, m_current->xml, use);
    m_current->valueNames = std::move(valueNames);
    m_current->elements = itemsNamed(m_current->xml, elementName, m_current->valueNames);
}

void GetData::CloseXml()
{
    // Does nothing when nothing is open, so a scope's cleanup may follow an explicit close.
    if (!m_current)
        return;
    // Drops pointers into the items before the items themselves go.
    m_current->current = nullptr;
    m_current->elements.clear();
    m_current.reset();
}

QString GetData::GetNodeText(const XmlItem& element, const char* valueName)
{
    // The first element of that name anywhere inside the item, found when the file was opened.
    const auto& names = m_current->valueNames;
    const auto name = std::find_if(names.begin(), names.end(),
                                   [&](const char* n) { return std::strcmp(n, valueName) == 0; });
    // Debug builds stop on a name not given at opening; release builds show the missing-node box
    // instead.
    Q_ASSERT(name != names.end());
    const pugi::xml_node value =
        name == names.end() ? pugi::xml_node() : element.values[name - names.begin()];
    if (!value) {
        m_messages.showMessage(QCoreApplication::translate("GetData", "NO NODE FOUND!"),
                               QStringLiteral("VELK"));
        return {};
    }
    return elementText(value);
}

CategoryList GetData::GetCategories()
{
    // Position 0 stays empty; positions 1 to 3 hold the body areas.
    CategoryList categories(3);
    categories[1] = QStringLiteral("Neck");
    categories[2] = QStringLiteral("Upper Back & Arms");
    categories[3] = QStringLiteral("Lower Back & Legs");
    return categories;
}
