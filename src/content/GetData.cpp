#include "GetData.h"
#include "XmlWellFormed.h"

#include "base/Conversions.h"
#include "base/Paths.h"
#include "base/PlatformServices.h"
#include "base/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Kept: character data, CDATA, comments, processing instructions and the declaration, so that
// a rewrite of the options file loses nothing. Not kept, as in the classic DOM's default: runs
// of white space alone between elements, which are layout, not content. Never expanded: any
// entity beyond the five predefined ones; a file that declares entities is refused.
constexpr unsigned int kRewriteOptions = pugi::parse_default | pugi::parse_declaration |
                                         pugi::parse_doctype | pugi::parse_comments |
                                         pugi::parse_pi;
// A file that is only read keeps a value's single piece of text inside its element rather than
// in a node of its own: a third less memory and time on a large file.
constexpr unsigned int kReadOptions = kRewriteOptions | pugi::parse_embed_pcdata;

const QString kOptionsFile = QStringLiteral("data\\options.xml");

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unused bytes keep their
// Latin-1 meaning, as browsers do.
constexpr std::array<char16_t, 32> kWindows1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QByteArray fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252[byte - 0x80]) : QChar(byte);
    }
    return text.toUtf8();
}

// The encoding named by the XML declaration at the start of `bytes`, in lower case, or empty.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0 || end > 1024)
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("encoding\\s*=\\s*([\"'])([A-Za-z0-9._:-]*)\\1"));
    const auto match = pattern.match(QString::fromLatin1(bytes.left(end)));
    return match.hasMatch() ? match.captured(2).toLatin1().toLower() : QByteArray();
}

bool isElement(const pugi::xml_node& node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Visits the nodes below `root` in document order until `visit` returns true. Only elements
// can hold further nodes, so nothing else is asked for children.
template <typename Visit> void forEachDescendant(const pugi::xml_node& root, Visit visit)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        if (visit(node))
            return;
        if (node.type() == pugi::node_element) {
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        pugi::xml_node next = node.next_sibling();
        while (!next) {
            node = node.parent();
            if (!node || node == root)
                return;
            next = node.next_sibling();
        }
        node = next;
    }
}

// Adds the place of a failed conversion to its error; the place is worded only then.
template <typename Where, typename Convert> auto placed(Where where, Convert convert)
{
    try {
        return convert();
    } catch (const RuntimeError& e) {
        throw e.within(where());
    }
}

// Marks the store busy for the length of one operation and clears the module state at its
// end, also when an error ends it early.
class OperationScope {
public:
    OperationScope(bool& busy, std::function<void()> close)
        : m_busy(busy)
        , m_close(std::move(close))
    {
        // Operations share one current document; a second one would pull it from under the
        // first. The main window's tick waits while the store is busy, so this is a fault.
        if (m_busy)
            raiseError(ErrorCode::InvalidArgument, QStringLiteral("the content store"),
                       QStringLiteral("a store operation started while another was still "
                                      "running"));
        m_busy = true;
    }
    ~OperationScope()
    {
        m_close();
        m_busy = false;
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    bool& m_busy;
    std::function<void()> m_close;
};

class ByteArrayWriter : public pugi::xml_writer {
public:
    explicit ByteArrayWriter(QByteArray& out)
        : m_out(out)
    {}
    void write(const void* data, size_t size) override
    {
        m_out.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray& m_out;
};

// The document as indented UTF-8 text, the declaration saying so.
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
    QByteArray out;
    ByteArrayWriter writer(out);
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out;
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
    if (!GetData::loadXmlFile(path, utf8, document).error.isEmpty())
        return false;
    for (const pugi::xml_node& option : GetData::elementsNamed(document, "Option")) {
        const pugi::xml_node optionName = GetData::firstDescendant(option, "OptionName");
        if (optionName && GetData::elementText(optionName) == name)
            return true;
    }
    return false;
}

} // namespace

struct GetData::Document {
    QByteArray utf8; // parsed in place: lives as long as the document
    pugi::xml_document xml;
    XmlLoad load;
    std::vector<pugi::xml_node> elements;
    pugi::xml_node current;
};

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

QByteArray GetData::xmlAsUtf8(const QByteArray& fileBytes)
{
    const auto detected = QStringConverter::encodingForData(fileBytes, u'<');
    if (detected && *detected != QStringConverter::Utf8) {
        QStringDecoder decoder(*detected);
        return QString(decoder(fileBytes)).toUtf8();
    }
    if (fileBytes.startsWith("\xEF\xBB\xBF"))
        return fileBytes.mid(3);

    const QByteArray encoding = declaredEncoding(fileBytes);
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii" ||
        encoding == "ascii")
        return fileBytes;
    if (encoding == "iso-8859-1" || encoding == "iso8859-1" || encoding == "iso_8859-1" ||
        encoding == "latin1" || encoding == "latin-1" || encoding == "l1") {
        QStringDecoder decoder(QStringConverter::Latin1);
        return QString(decoder(fileBytes)).toUtf8();
    }
    if (encoding == "windows-1252" || encoding == "cp1252" || encoding == "x-cp1252")
        return fromWindows1252(fileBytes);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return fileBytes;
    return QString(decoder(fileBytes)).toUtf8();
}

GetData::XmlLoad GetData::loadXmlFile(const QString& path, QByteArray& utf8,
                                      pugi::xml_document& document, XmlUse use)
{
    XmlLoad result;
    document.reset();
    utf8.clear();
    QFile file(path);
    if (!file.exists()) {
        result.missing = true;
        result.error = QCoreApplication::translate("GetData", "the file does not exist");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // No other reference to the text may live on: parsing in place would copy it first.
    utf8 = xmlAsUtf8(file.readAll());
    if (utf8.isEmpty()) {
        result.error = QCoreApplication::translate("GetData", "the file is empty");
        return result;
    }
    // The XML library accepts much that is not XML; such a file reads as a truncated one does.
    if (const std::optional<XmlFault> fault = findXmlFault(utf8)) {
        result.error = fault->message;
        result.errorLine = lineAt(utf8, fault->offset);
        utf8.clear();
        return result;
    }
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        utf8.data(), static_cast<size_t>(utf8.size()),
        use == XmlUse::Rewrite ? kRewriteOptions : kReadOptions, pugi::encoding_utf8);
    if (!parsed) {
        document.reset();
        result.error = QCoreApplication::translate("GetData", "not well-formed XML: %1")
                           .arg(QString::fromUtf8(parsed.description()));
        // Parsing in place has changed the text: count lines in a fresh copy.
        file.seek(0);
        result.errorLine = lineAt(xmlAsUtf8(file.readAll()), parsed.offset);
        return result;
    }
    return result;
}

pugi::xml_node GetData::firstDescendant(const pugi::xml_node& element, const char* name)
{
    pugi::xml_node found;
    forEachDescendant(element, [&](const pugi::xml_node& node) {
        if (!isElement(node, name))
            return false;
        found = node;
        return true;
    });
    return found;
}

QString GetData::elementText(const pugi::xml_node& element)
{
    // Nearly every value is one piece of text, kept inside the element or in its only child.
    // Text kept inside the element comes before any child, so both count only alone.
    const pugi::xml_node only = element.first_child();
    if (!only)
        return QString::fromUtf8(element.value()).trimmed();
    if (!only.next_sibling() && *element.value() == '\0' &&
        (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        return QString::fromUtf8(only.value()).trimmed();

    // Text kept inside an element is the first piece of its content, so it comes first.
    QByteArray text = element.value();
    forEachDescendant(element, [&](const pugi::xml_node& node) {
        // An element's own value is the text it holds alone (empty when it holds none);
        // comments and processing instructions are not character data.
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element)
            text += node.value();
        return false;
    });
    return QString::fromUtf8(text).trimmed();
}

int GetData::lineAt(const QByteArray& text, qsizetype offset)
{
    if (offset < 0)
        return 1;
    return 1 +
           static_cast<int>(QByteArrayView(text).first(std::min(offset, text.size())).count('\n'));
}

std::vector<pugi::xml_node> GetData::elementsNamed(const pugi::xml_node& root, const char* name)
{
    std::vector<pugi::xml_node> found;
    forEachDescendant(root, [&](const pugi::xml_node& node) {
        if (isElement(node, name))
            found.push_back(node);
        return false;
    });
    return found;
}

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
    const pugi::xml_node value = firstDescendant(element, valueName);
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

template <typename Record, typename Fill>
OneBasedList<std::shared_ptr<Record>> GetData::loadList(const QString& relativePath,
                                                        const char* elementName, Fill fill)
{
    const OperationScope scope(m_busy, [this] { CloseXml(); });
    m_recordCounter = 0;
    const QString path = resolvePath(m_baseDir, relativePath);
    OpenXmlList(path, elementName);

    const int n = static_cast<int>(m_current->elements.size());
    OneBasedList<std::shared_ptr<Record>> list(n);
    for (const pugi::xml_node& element : m_current->elements) {
        m_current->current = element;
        const auto item = [&] {
            return QStringLiteral("%1, %2 %3")
                .arg(path, QString::fromUtf8(elementName))
                .arg(int(m_recordCounter) + 1);
        };
        auto record = std::make_shared<Record>();
        // Each value is read, converted and stored before the next is read.
        auto value = [&](const char* name) {
            return GetNodeText(element, name);
        };
        auto where = [&](const char* name) {
            return [&item, name] {
                return QStringLiteral("%1, element %2").arg(item(), QString::fromUtf8(name));
            };
        };
        fill(*record, value, where);
        m_recordCounter = placed(item, [&] {
            try {
                return addInt16(m_recordCounter, 1);
            } catch (const RuntimeError&) {
                raiseError(
                    ErrorCode::Overflow, {},
                    QCoreApplication::translate("GetData", "a file holds at most 32767 items"));
            }
        });
        list[m_recordCounter] = std::move(record);
    }
    return list;
}

ExerciseList GetData::LoadExercises()
{
    const CategoryList categories = GetCategories();
    return loadList<Exercise>(
        QStringLiteral("data\\exercise.xml"), "Exercise", [&](Exercise& r, auto value, auto where) {
            r.setID(placed(where("Num"), [&] { return toInt16(value("Num")); }));
            r.setName(value("Name"));
            r.setInstructions(value("Instructions"));
            const QString category = placed(where("Category"), [&] {
                const qint32 k = toInt32(value("Category"));
                if (k < 0 || k > 3)
                    raiseError(ErrorCode::SubscriptOutOfRange, {},
                               QCoreApplication::translate("GetData",
                                                           "Category %1 is none of 0, 1, 2 and 3")
                                   .arg(k));
                return categories[k];
            });
            r.setCategory(category);
            r.setImage(value("Image"));
        });
}

PostureList GetData::LoadReminders()
{
    return loadList<Posture>(
        QStringLiteral("data\\reminder.xml"), "Reminder", [&](Posture& r, auto value, auto where) {
            r.setID(placed(where("Num"), [&] { return toInt16(value("Num")); }));
            r.setName(value("Name"));
            r.setMessage(value("Message"));
        });
}

StepList GetData::LoadSetupSteps()
{
    return loadList<Step>(QStringLiteral("data\\workstation.xml"), "Workstation",
                          [&](Step& r, auto value, auto) {
                              r.setName(value("Name"));
                              r.setDescription(value("Description"));
                              r.setImage(value("Image"));
                          });
}

AnimationsList GetData::LoadAnimations()
{
    return loadList<Animations>(
        QStringLiteral("data\\animations.xml"), "Animation",
        [&](Animations& r, auto value, auto where) {
            r.setID(placed(where("AnimationID"), [&] { return toInt16(value("AnimationID")); }));
            r.setStartAni(value("StartAnimation"));
            r.setEndAni(value("EndAnimation"));
            r.setIdleAni1(value("IdleAnimation1"));
            r.setIdleAni2(value("IdleAnimation2"));
        });
}

bool GetData::readOption(const QString& path, const QString& name, QString& value)
{
    OpenXmlList(path, "Option");
    bool found = false;
    // No early exit: when several options bear the name, the last one counts.
    for (const pugi::xml_node& element : m_current->elements) {
        m_current->current = element;
        if (GetNodeText(element, "OptionName") == name) {
            value = GetNodeText(element, "OptionValue");
            found = true;
        }
    }
    CloseXml();
    return found;
}

namespace {

// Why an option was not saved: the options dialog shows it to the person.
QString optionSaveText(const char* text)
{
    return QCoreApplication::translate("GetData", text);
}

} // namespace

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
    // Where the new text goes, and what it is made from: the user's own file, or at the first
    // save the installation's defaults.
    const QString path = perUser ? m_userOptionsFile : installed;
    const bool firstSave = perUser && !QFileInfo::exists(path);
    const QString source = firstSave ? installed : path;
    OpenXmlList(source, "Option", XmlUse::Rewrite);

    // Writing the empty document of an unreadable file would lose every option.
    const XmlLoad& load = m_current->load;
    if (load.missing)
        raiseError(
            ErrorCode::FileNotFound, source,
            optionSaveText(
                QT_TRANSLATE_NOOP("GetData",
                                  "The options file is missing, so option \"%1\" was not saved"))
                .arg(name));
    if (!load.error.isEmpty())
        raiseError(ErrorCode::PathFileAccess,
                   load.errorLine > 0
                       ? QStringLiteral("%1, line %2").arg(source).arg(load.errorLine)
                       : source,
                   optionSaveText(QT_TRANSLATE_NOOP(
                                      "GetData",
                                      "The options file cannot be read (%1), so option \"%2\" was "
                                      "not saved and the file was left as it was"))
                       .arg(load.error, name));

    // A character XML does not allow would make the file unreadable from then on.
    for (const char32_t c : value.toUcs4()) {
        if (!isXmlChar(c))
            raiseError(
                ErrorCode::InvalidArgument, path,
                optionSaveText(
                    QT_TRANSLATE_NOOP("GetData",
                                      "The value of option \"%1\" holds character U+%2, which an "
                                      "XML file cannot hold; nothing was saved"))
                    .arg(name)
                    .arg(uint(c), 4, 16, QLatin1Char('0')));
    }
    const QByteArray newValue = value.toUtf8();
    int position = 0;
    bool matched = false;
    for (const pugi::xml_node& element : m_current->elements) {
        ++position;
        m_current->current = element;
        if (GetNodeText(element, "OptionName") != name)
            continue;
        matched = true;
        pugi::xml_node target = element.child("OptionValue");
        if (!target)
            raiseError(ErrorCode::ObjectRequired,
                       QStringLiteral("%1, Option %2 (\"%3\"), element OptionValue")
                           .arg(source)
                           .arg(position)
                           .arg(name),
                       optionSaveText(QT_TRANSLATE_NOOP(
                           "GetData", "The option has no OptionValue element directly inside it; "
                                      "nothing was saved")));
        setText(target, newValue);
    }
    // A user's file made from older defaults may lack an option the installation has; the
    // user's value must still take effect, so it is added. A name neither file has is not.
    if (perUser && !matched && !firstSave && installationHasOption(installed, name)) {
        pugi::xml_node option = m_current->xml.document_element().append_child("Option");
        setText(option.append_child("OptionName"), name.toUtf8());
        setText(option.append_child("OptionValue"), newValue);
    }

    const QFileInfo info(path);
    // The file's own mode bits, not the current user's access: a file marked read-only stays
    // unwritten even for an administrator.
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && !(info.permissions() & anyWrite))
        raiseError(
            ErrorCode::PermissionDenied, path,
            optionSaveText(
                QT_TRANSLATE_NOOP("GetData",
                                  "The options file is read-only, so option \"%1\" was not saved"))
                .arg(name));
    if (firstSave && !QDir().mkpath(info.absolutePath()))
        raiseError(ErrorCode::PathFileAccess, path,
                   optionSaveText(QT_TRANSLATE_NOOP(
                                      "GetData",
                                      "Option \"%1\" could not be saved: the folder %2 cannot be "
                                      "made"))
                       .arg(name, QDir::toNativeSeparators(info.absolutePath())));

    // The new text goes to a temporary file that replaces the old one only when complete, so
    // a crash or a full disk leaves the old file whole.
    // Unbuffered, so that a failed write is seen here: a buffered one can fail when commit()
    // flushes and still have the short file renamed over the old one.
    QSaveFile file(path);
    const QByteArray text = serialize(m_current->xml);
    // What is written must read back: a file VELK cannot read would lose every option.
    if (const std::optional<XmlFault> fault = findXmlFault(text))
        raiseError(
            ErrorCode::PathFileAccess, path,
            optionSaveText(
                QT_TRANSLATE_NOOP("GetData",
                                  "Option \"%1\" was not saved: the new text would not read back "
                                  "(%2); the file was left as it was"))
                .arg(name, fault->message));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(text) != text.size() || !file.commit())
        raiseError(
            ErrorCode::PathFileAccess, path,
            optionSaveText(
                QT_TRANSLATE_NOOP(
                    "GetData", "Option \"%1\" could not be saved: %2; the file was left as it was"))
                .arg(name, file.errorString()));
}
