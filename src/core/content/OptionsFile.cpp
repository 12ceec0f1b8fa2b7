// Reading and writing options: the person's own file and the installation's defaults.

#include "GetData.h"
#include "OptionTable.h"
#include "StoreOperation.h"
#include "XmlTree.h"
#include "XmlWellFormed.h"

#include "core/base/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <pugixml.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 1> kOptionNameOnly{"OptionName"};

// The values an option has.
std::vector<const char*> optionValues()
{
    return {"OptionName", "OptionValue"};
}

// The document as UTF-8 text, the declaration saying so.
QByteArray serialize(pugi::xml_document& document)
{
    // XML fixes the order of the declaration's attributes: version, encoding, standalone.
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration)
        declaration = document.prepend_child(pugi::node_declaration);
    const std::string version = declaration.attribute("version").as_string("1.0");
    const pugi::xml_attribute standaloneAttribute = declaration.attribute("standalone");
    const std::string standalone = standaloneAttribute.value();
    const bool hasStandalone = !standaloneAttribute.empty();
    while (pugi::xml_attribute attribute = declaration.first_attribute())
        declaration.remove_attribute(attribute);
    declaration.append_attribute("version").set_value(version.c_str());
    declaration.append_attribute("encoding").set_value("UTF-8");
    if (hasStandalone)
        declaration.append_attribute("standalone").set_value(standalone.c_str());
    return saveXml(document);
}

// Makes `text` all that `element` holds.
void setText(pugi::xml_node element, const QByteArray& text)
{
    while (pugi::xml_node child = element.first_child())
        element.remove_child(child);
    element.append_child(pugi::node_pcdata).set_value(text.constData());
}

// Whether the installation's options file has an option of this name; read quietly, as only
// the answer matters here.
bool installationHasOption(const QString& path, const QString& name)
{
    QByteArray utf8;
    pugi::xml_document document;
    if (!loadXmlFile(path, utf8, document).error.isEmpty())
        return false;
    for (const XmlItem& option : itemsNamed(document, "Option", kOptionNameOnly)) {
        const pugi::xml_node optionName = option.values[0];
        if (optionName && elementText(optionName) == name)
            return true;
    }
    return false;
}

// Adds an option at the end of `root`, laid out as the options file VELK ships is: each on
// lines of its own, indented under the root element.
void appendOption(pugi::xml_node root, const QString& name, const QByteArray& value)
{
    pugi::xml_node last = root.last_child();
    if (last.type() == pugi::node_pcdata && QByteArray(last.value()).trimmed().isEmpty())
        root.remove_child(last);
    root.append_child(pugi::node_pcdata).set_value("\n  ");
    pugi::xml_node option = root.append_child("Option");
    option.append_child(pugi::node_pcdata).set_value("\n    ");
    setText(option.append_child("OptionName"), name.toUtf8());
    option.append_child(pugi::node_pcdata).set_value("\n    ");
    setText(option.append_child("OptionValue"), value);
    option.append_child(pugi::node_pcdata).set_value("\n  ");
    root.append_child(pugi::node_pcdata).set_value("\n");
}

} // namespace

bool GetData::readOption(const QString& path, const QString& name, QString& value)
{
    OpenXmlList(path, "Option", optionValues(), XmlUse::Read);
    bool found = false;
    // No early exit: when several options bear the name, the last one counts.
    for (const XmlItem& element : m_current->elements) {
        m_current->current = &element;
        if (GetNodeText(element, "OptionName") == name) {
            value = GetNodeText(element, "OptionValue");
            found = true;
        }
    }
    CloseXml();
    return found;
}

QString GetData::GetOption(const QString& name)
{
    QString file;
    return GetOption(name, file);
}

QString GetData::GetOption(const QString& name, QString& file)
{
    const OperationScope scope(m_busy, [this] { CloseXml(); });
    QString value;
    if (!m_userOptionsFile.isEmpty() && readOption(m_userOptionsFile, name, value)) {
        file = m_userOptionsFile;
        return value;
    }
    file = installedOptionsFile();
    readOption(file, name, value);
    return value;
}

void GetData::SetOption(const QString& name, const QString& value)
{
    const OperationScope scope(m_busy, [this] { CloseXml(); });
    const QString installed = installedOptionsFile();
    const bool perUser = !m_userOptionsFile.isEmpty();
    // The new text goes to the person's own file when there is one, else to the installation's.
    const QString path = perUser ? m_userOptionsFile : installed;
    OpenXmlList(path, "Option", optionValues(), XmlUse::Rewrite);

    // The person's file holds only what the person set, so that every other option keeps
    // following the installation's, whatever an organisation later sets there. It is made at
    // the first save.
    const XmlLoad& load = m_current->load;
    // Only where nothing stands: something that is not a file is never written over (nor a
    // link followed to a device).
    const bool newFile =
        perUser && load.missing && !QFileInfo(path).isSymLink() && !QFileInfo::exists(path);
    // Writing the empty document of an unreadable file would lose every option.
    if (load.missing && !perUser)
        raiseError(ErrorCode::FileNotFound, path,
                   QCoreApplication::translate(
                       "GetData", "The options file is missing, so option \"%1\" was not saved")
                       .arg(name));
    if (!load.error.isEmpty() && !newFile)
        raiseError(ErrorCode::PathFileAccess,
                   load.errorLine > 0 ? QStringLiteral("%1, line %2").arg(path).arg(load.errorLine)
                                      : path,
                   QCoreApplication::translate(
                       "GetData", "The options file cannot be read (%1), so option \"%2\" was "
                                  "not saved and the file was left as it was")
                       .arg(load.error, name));

    // A character XML does not allow would make the file unreadable from then on.
    for (const char32_t c : value.toUcs4()) {
        if (!isXmlChar(c))
            raiseError(ErrorCode::InvalidArgument, path,
                       QCoreApplication::translate(
                           "GetData", "The value of option \"%1\" holds character U+%2, which an "
                                      "XML file cannot hold; nothing was saved")
                           .arg(name)
                           .arg(uint(c), 4, 16, QLatin1Char('0')));
    }
    if (newFile) {
        m_current->xml.reset();
        m_current->xml.append_child("Options");
    }
    const QByteArray newValue = value.toUtf8();
    int position = 0;
    bool matched = false;
    // Written once every option has been read: an option may lie inside another one's value,
    // which the new text replaces.
    std::vector<pugi::xml_node> targets;
    for (const XmlItem& element : m_current->elements) {
        ++position;
        m_current->current = &element;
        if (GetNodeText(element, "OptionName") != name)
            continue;
        matched = true;
        // Only the option's own value is written, never one that only lies deeper inside it
        // (which reading would find): the file is left as it was then.
        pugi::xml_node target = childElement(element.element, "OptionValue");
        if (!target)
            raiseError(ErrorCode::ObjectRequired,
                       QStringLiteral("%1, Option %2 (\"%3\"), element OptionValue")
                           .arg(path)
                           .arg(position)
                           .arg(name),
                       QCoreApplication::translate(
                           "GetData", "The option has no OptionValue element directly inside it; "
                                      "nothing was saved"));
        targets.push_back(target);
    }
    // An option inside another's value comes after it: the inner one is written first, before
    // the outer text replaces it.
    for (auto target = targets.rbegin(); target != targets.rend(); ++target)
        setText(*target, newValue);
    // The person's file lacks the options the person has not set; a name that is neither an
    // option of VELK's nor one of the installation's is not added.
    if (perUser && !matched &&
        (findOption(name) != nullptr || installationHasOption(installed, name)))
        appendOption(m_current->xml.document_element(), name, newValue);

    const QFileInfo info(path);
    // The file's own mode bits, not the current user's access: a file marked read-only stays
    // unwritten even for an administrator.
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!newFile && !(info.permissions() & anyWrite))
        raiseError(ErrorCode::PermissionDenied, path,
                   QCoreApplication::translate(
                       "GetData", "The options file is read-only, so option \"%1\" was not saved")
                       .arg(name));
    if (newFile && !QDir().mkpath(info.absolutePath()))
        raiseError(ErrorCode::PathFileAccess, path,
                   QCoreApplication::translate(
                       "GetData", "Option \"%1\" could not be saved: the folder %2 cannot be "
                                  "made")
                       .arg(name, QDir::toNativeSeparators(info.absolutePath())));

    // The new text goes to a temporary file that replaces the old one only when complete, so
    // a crash or a full disk leaves the old file whole.
    // Unbuffered, so that a failed write is seen here: a buffered one can fail when commit()
    // flushes and still have the short file renamed over the old one.
    QSaveFile file(path);
    const QByteArray text = serialize(m_current->xml);
    // What is written must read back: a file VELK cannot read would lose every option.
    std::optional<XmlFault> fault = findXmlFault(text, {StoreLimits::depth, 0});
    if (!fault && text.size() > StoreLimits::fileBytes)
        fault = XmlFault{0, QStringLiteral("it would have %1 bytes, more than the %2 VELK reads")
                                .arg(text.size())
                                .arg(StoreLimits::fileBytes)};
    if (fault)
        raiseError(ErrorCode::PathFileAccess, path,
                   QCoreApplication::translate(
                       "GetData", "Option \"%1\" was not saved: the new text would not read back "
                                  "(%2); the file was left as it was")
                       .arg(name, fault->message));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(text) != text.size() || !file.commit())
        raiseError(
            ErrorCode::PathFileAccess, path,
            QCoreApplication::translate(
                "GetData", "Option \"%1\" could not be saved: %2; the file was left as it was")
                .arg(name, file.errorString()));
}
