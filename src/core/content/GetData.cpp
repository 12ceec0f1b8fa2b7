#include "GetData.h"
#include "StoreOperation.h"
#include "XmlTree.h"

#include "core/base/Paths.h"
#include "core/base/PlatformServices.h"

#include <QCoreApplication>

namespace {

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

void GetData::OpenXmlList(const QString& path, const char* elementName, XmlUse use)
{
    m_current = std::make_unique<Document>();
    m_current->load = loadXmlFile(path, m_current->utf8, m_current->xml, use);
    m_current->elements = elementsNamed(m_current->xml, elementName);
}

void GetData::CloseXml()
{
    if (!m_current)
        return;
    m_current->current = pugi::xml_node();
    m_current->elements.clear();
    m_current.reset();
}

QString GetData::GetNodeText(const pugi::xml_node& element, const char* valueName)
{
    const pugi::xml_node value = childElement(element, valueName);
    if (!value) {
        m_messages.showMessage(QCoreApplication::translate("GetData", "NO NODE FOUND!"),
                               QStringLiteral("VELK"));
        return {};
    }
    return elementText(value);
}

CategoryList GetData::GetCategories()
{
    CategoryList categories(3);
    categories[1] = QStringLiteral("Neck");
    categories[2] = QStringLiteral("Upper Back & Arms");
    categories[3] = QStringLiteral("Lower Back & Legs");
    return categories;
}
