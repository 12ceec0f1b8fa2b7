#include "GetData.h"

#include "base/Conversions.h"
#include "base/Paths.h"
#include "base/PlatformServices.h"
#include "base/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <vector>

namespace {

// Kept: every piece of character data (white-space-only pieces too, so that a value made of
// several pieces reads whole and a rewritten file keeps its layout), comments, processing
// instructions and the declaration, so that a rewrite loses nothing. Never expanded: any
// entity beyond the five predefined ones; a file that declares entities is refused.
constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata
                                       | pugi::parse_declaration | pugi::parse_doctype
                                       | pugi::parse_comments | pugi::parse_pi;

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

// Visits the nodes below `root` in document order until `visit` returns true.
template <typename Visit>
void forEachDescendant(const pugi::xml_node& root, Visit visit)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        if (visit(node))
            return;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == root)
                return;
        }
        node = node.next_sibling();
    }
}

// Adds the place of a failed conversion to its error.
template <typename Convert>
auto placed(const QString& where, Convert convert)
{
    try {
        return convert();
    } catch (const RuntimeError& e) {
        throw e.within(where);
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
    {
    }
    void write(const void* data, size_t size) override
    {
        m_out.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray& m_out;
};

// The document as UTF-8 text: top-level nodes one per line, everything inside the root
// element exactly as it was read (its white space was kept), so the file keeps its layout.
QByteArray serialize(pugi::xml_document& document)
{
    QByteArray out;
    ByteArrayWriter writer(out);
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() == pugi::node_declaration) {
        if (pugi::xml_attribute encoding = declaration.attribute("encoding"))
            encoding.set_value("UTF-8");
    } else {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    }
    for (const pugi::xml_node& node : document.children()) {
        node.print(writer, "  ", pugi::format_raw, pugi::encoding_utf8);
        out += '\n';
    }
    return out;
}

} // namespace

struct GetData::Document {
    QByteArray utf8; // parsed in place: lives as long as the document
    pugi::xml_document xml;
    XmlLoad load;
    std::vector<pugi::xml_node> elements;
    pugi::xml_node current;
};

GetData::GetData(QString baseDir, MessageBoxService& messages)
    : m_baseDir(std::move(baseDir))
    , m_messages(messages)
{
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
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii"
        || encoding == "ascii")
        return fileBytes;
    if (encoding == "iso-8859-1" || encoding == "iso8859-1" || encoding == "iso_8859-1"
        || encoding == "latin1" || encoding == "latin-1" || encoding == "l1") {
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
                                      pugi::xml_document& document)
{
    XmlLoad result;
    document.reset();
    utf8.clear();
    QFile file(path);
    if (!file.exists()) {
        result.missing = true;
        result.error = QStringLiteral("the file does not exist");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    utf8 = xmlAsUtf8(bytes);
    if (utf8.isEmpty()) {
        result.error = QStringLiteral("the file is empty");
        return result;
    }
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        utf8.data(), static_cast<size_t>(utf8.size()), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        document.reset();
        result.error = QStringLiteral("not well-formed XML: %1").arg(QString::fromUtf8(parsed.description()));
        // Parsing in place has changed the text: count lines in a fresh copy.
        result.errorLine = lineAt(xmlAsUtf8(bytes), parsed.offset);
        return result;
    }
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype && std::strstr(node.value(), "<!ENTITY")) {
            document.reset();
            result.error = QStringLiteral("the file declares entities, which VELK does not read");
            return result;
        }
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
    QByteArray text;
    forEachDescendant(element, [&](const pugi::xml_node& node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        return false;
    });
    return QString::fromUtf8(text).trimmed();
}

int GetData::lineAt(const QByteArray& text, qsizetype offset)
{
    if (offset < 0)
        return 1;
    return 1 + static_cast<int>(text.left(offset).count('\n'));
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

void GetData::OpenXmlList(const QString& path, const char* elementName)
{
    m_current = std::make_unique<Document>();
    m_current->load = loadXmlFile(path, m_current->utf8, m_current->xml);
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
        m_messages.showMessage(QStringLiteral("NO NODE FOUND!"), QStringLiteral("VELK"));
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
        const QString item = QStringLiteral("%1, %2 %3")
                                 .arg(path, QString::fromUtf8(elementName))
                                 .arg(int(m_recordCounter) + 1);
        auto record = std::make_shared<Record>();
        // Each value is read, converted and stored before the next is read.
        auto value = [&](const char* name) { return GetNodeText(element, name); };
        auto where = [&](const char* name) {
            return QStringLiteral("%1, element %2").arg(item, QString::fromUtf8(name));
        };
        fill(*record, value, where);
        m_recordCounter = placed(item, [&] {
            try {
                return addInt16(m_recordCounter, 1);
            } catch (const RuntimeError&) {
                raiseError(ErrorCode::Overflow, {},
                           QStringLiteral("a file holds at most 32767 items"));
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
                               QStringLiteral("Category %1 is none of 0, 1, 2 and 3").arg(k));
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

QString GetData::GetOption(const QString& name)
{
    const OperationScope scope(m_busy, [this] { CloseXml(); });
    OpenXmlList(resolvePath(m_baseDir, kOptionsFile), "Option");
    QString value;
    // No early exit: when several options bear the name, the last one counts.
    for (const pugi::xml_node& element : m_current->elements) {
        m_current->current = element;
        if (GetNodeText(element, "OptionName") == name)
            value = GetNodeText(element, "OptionValue");
    }
    return value;
}

void GetData::SetOption(const QString& name, const QString& value)
{
    const OperationScope scope(m_busy, [this] { CloseXml(); });
    const QString path = resolvePath(m_baseDir, kOptionsFile);
    OpenXmlList(path, "Option");

    // Writing the empty document of an unreadable file would lose every option.
    const XmlLoad& load = m_current->load;
    if (load.missing)
        raiseError(ErrorCode::FileNotFound, path,
                   QStringLiteral("The options file is missing, so option \"%1\" was not saved")
                       .arg(name));
    if (!load.error.isEmpty())
        raiseError(ErrorCode::PathFileAccess,
                   load.errorLine > 0 ? QStringLiteral("%1, line %2").arg(path).arg(load.errorLine)
                                          : path,
                   QStringLiteral("The options file cannot be read (%1), so option \"%2\" was "
                                  "not saved and the file was left as it was")
                       .arg(load.error, name));

    const QByteArray newValue = value.toUtf8();
    int position = 0;
    for (const pugi::xml_node& element : m_current->elements) {
        ++position;
        m_current->current = element;
        if (GetNodeText(element, "OptionName") != name)
            continue;
        pugi::xml_node target = element.child("OptionValue");
        if (!target)
            raiseError(ErrorCode::ObjectRequired,
                       QStringLiteral("%1, Option %2 (\"%3\"), element OptionValue")
                           .arg(path)
                           .arg(position)
                           .arg(name),
                       QStringLiteral("The option has no OptionValue element directly inside it; "
                                      "nothing was saved"));
        while (pugi::xml_node child = target.first_child())
            target.remove_child(child);
        target.append_child(pugi::node_pcdata).set_value(newValue.constData());
    }

    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteUser
                              | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(info.permissions() & anyWrite))
        raiseError(ErrorCode::PermissionDenied, path,
                   QStringLiteral("The options file is read-only, so option \"%1\" was not saved")
                       .arg(name));

    // The new text goes to a temporary file that replaces the old one only when complete, so
    // a crash or a full disk leaves the old file whole.
    QSaveFile file(path);
    const QByteArray text = serialize(m_current->xml);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        raiseError(ErrorCode::PathFileAccess, path,
                   QStringLiteral("Option \"%1\" could not be saved: %2; the file was left as it was")
                       .arg(name, file.errorString()));
}
