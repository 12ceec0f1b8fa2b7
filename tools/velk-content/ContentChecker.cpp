/*
 * Checks a VELK content folder and returns every problem as a Finding with file, line and error or
 * warning. check() runs three passes in a fixed order: each content file in contentRules, then the
 * installation's and user's options files against optionTable, then each translation folder
 * against the English files. FileCheck wraps one parsed file, turns a node into a line number
 * through the recorded offsets of the line breaks, and appends to the shared findings list.
 * PictureVerdicts is shared by all content files, so a picture file is opened and decoded only
 * once however many items name it.
 */
#include "ContentChecker.h"

#include "core/base/Conversions.h"
#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"
#include "core/base/UiLanguage.h"
#include "core/content/GetData.h"
#include "core/content/OptionTable.h"
#include "core/content/XmlEncoding.h"
#include "core/content/XmlFile.h"
#include "core/content/XmlTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Decides the check run on a value that is present: Text gets none, Identifier must convert to
// qint16 and is warned on when repeated, Category must convert to qint32 and lie in 0 to 3, and
// Picture must name a readable file under images.
enum class ValueKind { Text, Identifier, Category, Picture };

struct ValueRule {
    const char* name;
    ValueKind kind;
};

// The order of `values` matters: checkContentFile passes their names to itemsNamed in this order
// and reads element.values[v] as the node of rules.values[v].
struct FileRule {
    const char* path;
    const char* element;
    std::vector<ValueRule> values;
};

// The content files with the values VELK reads from each item, in reading order.
const std::vector<FileRule>& contentRules()
{
    // Built once on first call; the paths use backslashes and are turned into real paths by
    // resolvePath against the base folder.
    static const std::vector<FileRule> rules{
        {"data\\exercise.xml",
         "Exercise",
         {{"Num", ValueKind::Identifier},
          {"Name", ValueKind::Picture},
          {"Instructions", ValueKind::Text},
          {"Category", ValueKind::Category},
          {"Image", ValueKind::Picture}}},
        {"data\\reminder.xml",
         "Reminder",
         {{"Num", ValueKind::Identifier}, {"Name", ValueKind::Text}, {"Message", ValueKind::Text}}},
        {"data\\workstation.xml",
         "Workstation",
         {{"Name", ValueKind::Picture},
          {"Description", ValueKind::Text},
          {"Image", ValueKind::Picture}}},
        {"data\\animations.xml",
         "Animation",
         {{"AnimationID", ValueKind::Identifier},
          {"StartAnimation", ValueKind::Text},
          {"EndAnimation", ValueKind::Text},
          {"IdleAnimation1", ValueKind::Text},
          {"IdleAnimation2", ValueKind::Text}}},
    };
    return rules;
}

// Gives the description alone when the detail is empty, else "description (detail)", so messages
// read the same whether or not the error carries a detail.
QString errorText(const RuntimeError& e)
{
    return e.detail().isEmpty() ? e.description()
                                : QStringLiteral("%1 (%2)").arg(e.description(), e.detail());
}

// One file being checked: its parsed document and the findings about it.
class FileCheck {
public:
    // Only a reference to `findings` is kept, so the list must outlive the FileCheck; load() must
    // succeed before items() or line() give anything useful.
    FileCheck(QString path, QList<ContentChecker::Finding>& findings)
        : m_path(std::move(path))
        , m_findings(findings)
    {}

    // False when there is nothing to check inside the file; the reason is reported.
    bool load()
    {
        // loadXmlFile fills m_utf8 and m_document together; line() depends on node names pointing
        // into m_utf8.
        const XmlLoad load = loadXmlFile(m_path, m_utf8, m_document);
        if (load.missing) {
            error(0, QStringLiteral("the file is missing; VELK reads it as empty"));
            return false;
        }
        if (!load.error.isEmpty()) {
            error(load.errorLine, load.error + QStringLiteral("; VELK reads the file as empty"));
            return false;
        }
        // Parsing in place changes the text; lines are counted in a copy.
        QFile file(m_path);
        // When the file cannot be reopened, m_lineEnds stays empty and line() then gives 1 for
        // every node inside the text.
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = xmlAsUtf8(file.readAll());
            // Offsets are pushed in increasing order, which the binary search in line() requires.
            for (qsizetype i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1))
                m_lineEnds.push_back(i);
        }
        return true;
    }

    // The items named `name`, each with the values named `values`, as VELK finds them.
    std::vector<XmlItem> items(const char* name, std::span<const char* const> values) const
    {
        return itemsNamed(m_document, name, values);
    }

    int line(const pugi::xml_node& node) const
    {
        // Parsed in place: a node's name points into the parsed text, at the same offset as
        // in the copy.
        const char* name = node.name();
        const char* begin = m_utf8.constData();
        if (name < begin || name >= begin + m_utf8.size())
            return 0;
        const auto end = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), name - begin);
        return 1 + static_cast<int>(end - m_lineEnds.begin());
    }

    void error(int line, const QString& message) { add(line, true, message); }
    void warning(int line, const QString& message) { add(line, false, message); }

    const QString& path() const { return m_path; }

private:
    void add(int line, bool isError, const QString& message)
    {
        // Findings keep the order in which they are reported; nothing sorts them.
        m_findings.append({m_path, line, isError, message});
    }

    QString m_path;
    QList<ContentChecker::Finding>& m_findings;
    QByteArray m_utf8;
    std::vector<qsizetype> m_lineEnds; // offsets of the line breaks, in order
    pugi::xml_document m_document;
};

// What is wrong with each picture named so far (empty text: nothing); a picture named by many
// items is read once.
using PictureVerdicts = QHash<QString, QString>;

// Returns the tail of a message, to follow "names picture \"x\", ", or empty text when the picture
// is usable; the picture is looked for under images in the base folder and counts as readable only
// if QImageReader decodes it into a non-null image.
QString pictureProblem(const QString& name, const QString& baseDir)
{
    const QString path = resolvePath(baseDir, QStringLiteral("images\\") + name);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("which is missing (%1)").arg(path);
    QImageReader reader(path);
    if (reader.read().isNull())
        return QStringLiteral("which cannot be read: %1").arg(reader.errorString());
    return {};
}

// An empty name is reported without a lookup; otherwise the verdict is computed on the first use
// of a name and reused later, yet each item naming a bad picture still gets its own error at its
// own line.
void checkPicture(FileCheck& file, int line, const QString& item, const char* value,
                  const QString& name, const QString& baseDir, PictureVerdicts& verdicts)
{
    if (name.isEmpty()) {
        file.error(line, QStringLiteral("%1: %2 names no picture").arg(item, QLatin1String(value)));
        return;
    }
    auto verdict = verdicts.constFind(name);
    if (verdict == verdicts.cend())
        verdict = verdicts.insert(name, pictureProblem(name, baseDir));
    if (!verdict->isEmpty())
        file.error(line, QStringLiteral("%1: %2 names picture \"%3\", %4")
                             .arg(item, QLatin1String(value), name, *verdict));
}

void checkContentFile(const FileRule& rule, const QString& baseDir, PictureVerdicts& pictures,
                      QList<ContentChecker::Finding>& findings)
{
    // The reported path is the resolved one, so findings name the file as it lies on disk.
    FileCheck file(resolvePath(baseDir, QString::fromLatin1(rule.path)), findings);
    if (!file.load())
        return;
    // Built in rule order so element.values[v] below lines up with rule.values[v].
    std::vector<const char*> valueNames;
    for (const ValueRule& value : rule.values)
        valueNames.push_back(value.name);
    const std::vector<XmlItem> items = file.items(rule.element, valueNames);
    if (items.empty())
        file.warning(
            0, QStringLiteral("no %1 element: the list is empty").arg(QLatin1String(rule.element)));
    // 32767 is the largest qint16; items[32767] is the 32768th element, the first one past it, and
    // only that one is reported.
    if (items.size() > 32767)
        file.error(file.line(items[32767].element),
                   QStringLiteral("more than 32767 %1 elements: VELK stops with Overflow here")
                       .arg(QLatin1String(rule.element)));

    // Keyed by the converted number rather than the text, so two texts that convert to the same
    // number count as one identifier.
    QHash<qint16, QString> firstUse; // identifier -> the item that used it first
    int number = 0;
    for (const XmlItem& element : items) {
        ++number;
        // Items are named by their 1-based position among the elements, e.g. "Exercise 3" for the
        // third.
        const QString item = QStringLiteral("%1 %2").arg(QLatin1String(rule.element)).arg(number);
        const int itemLine = file.line(element.element);
        for (std::size_t v = 0; v < rule.values.size(); ++v) {
            const ValueRule& value = rule.values[v];
            const pugi::xml_node node = element.values[v];
            const QString label = QLatin1String(value.name);
            // A missing value skips its kind check; numeric kinds also get the Type mismatch
            // remark because VELK would go on to convert the missing-node text.
            if (!node) {
                const bool numeric =
                    value.kind == ValueKind::Identifier || value.kind == ValueKind::Category;
                file.error(itemLine,
                           QStringLiteral("%1: element %2 is missing: VELK shows \"NO "
                                          "NODE FOUND!\"%3")
                               .arg(item, label,
                                    numeric ? QStringLiteral(" and stops with Type mismatch")
                                            : QString()));
                continue;
            }
            const QString text = elementText(node);
            const int valueLine = file.line(node);
            // A RuntimeError from any conversion or check in this switch becomes one error for
            // this value, quoting its text; later values of the same item are still checked.
            try {
                switch (value.kind) {
                case ValueKind::Text:
                    break;
                case ValueKind::Identifier: {
                    // The first item using an identifier is remembered with its line; each later
                    // one is warned on at its own value's line and never replaces the first.
                    const qint16 id = toInt16(text);
                    const QString where = QStringLiteral("%1 (line %2)").arg(item).arg(itemLine);
                    if (firstUse.contains(id))
                        file.warning(valueLine,
                                     QStringLiteral("%1: %2 %3 is also the identifier of %4; a "
                                                    "use of either counts for both")
                                         .arg(item, label)
                                         .arg(id)
                                         .arg(firstUse.value(id)));
                    else
                        firstUse.insert(id, where);
                    break;
                }
                case ValueKind::Category: {
                    const qint32 k = toInt32(text);
                    // Both ends are allowed: 0 and 3 pass the range test, and 0 then draws only a
                    // warning.
                    if (k < 0 || k > 3)
                        file.error(valueLine, QStringLiteral("%1: Category %2 is none of 0, 1, 2 "
                                                             "and 3: VELK stops with Subscript "
                                                             "out of range")
                                                  .arg(item)
                                                  .arg(k));
                    else if (k == 0)
                        file.warning(valueLine,
                                     QStringLiteral("%1: Category 0 gives no body area").arg(item));
                    break;
                }
                case ValueKind::Picture:
                    checkPicture(file, valueLine, item, value.name, text, baseDir, pictures);
                    break;
                }
            } catch (const RuntimeError& e) {
                file.error(valueLine, QStringLiteral("%1: %2 \"%3\": VELK stops with %4")
                                          .arg(item, label, text, errorText(e)));
            }
        }
    }
}

// The options found in one options file, by name.
struct OptionsSeen {
    // count and lines gather every occurrence of a name, while last and lastValue are overwritten
    // each time, so they hold the occurrence VELK reads.
    struct Seen {
        int count = 0;
        pugi::xml_node last;
        pugi::xml_node lastValue; // the last one's OptionValue as VELK reads it, or null
        QList<int> lines;
    };
    QHash<QString, Seen> byName;
};

// Options without an OptionName are reported and left out, so they count neither as present nor as
// repeats; names VELK does not know are warned on but still recorded, which is harmless because
// checkOptions only looks up names from optionTable.
void collectOptions(FileCheck& file, OptionsSeen& seen)
{
    int number = 0;
    // values[0] below is the OptionName node and values[1] the OptionValue node, in this order.
    static constexpr std::array<const char*, 2> kValues{"OptionName", "OptionValue"};
    for (const XmlItem& item : file.items("Option", kValues)) {
        ++number;
        const pugi::xml_node element = item.element;
        const pugi::xml_node nameNode = item.values[0];
        if (!nameNode) {
            file.error(file.line(element),
                       QStringLiteral("Option %1: element OptionName is missing: VELK shows \"NO "
                                      "NODE FOUND!\" at every option read")
                           .arg(number));
            continue;
        }
        const QString name = elementText(nameNode);
        if (!findOption(name))
            file.warning(file.line(nameNode),
                         QStringLiteral("Option %1: VELK does not use an option named \"%2\"")
                             .arg(number)
                             .arg(name));
        // operator[] creates the entry on a name's first occurrence, with count 0.
        OptionsSeen::Seen& s = seen.byName[name];
        ++s.count;
        s.last = element;
        s.lastValue = item.values[1];
        s.lines << file.line(element);
    }
}

// Checks run in this order, each later one skipped when an earlier one returns: repeats, a missing
// OptionValue, its nesting, an empty value with a default, conversion, the language, and the
// bounds.
void checkOptionValue(FileCheck& file, const OptionDeclaration& option, const OptionsSeen::Seen& s,
                      const QStringList& languages)
{
    const QString name = option.optionName();
    const int line = file.line(s.last);
    if (s.count > 1) {
        QStringList lines;
        for (int l : s.lines)
            lines << QString::number(l);
        file.warning(line, QStringLiteral("option \"%1\" appears %2 times (lines %3): VELK "
                                          "reads the last one")
                               .arg(name)
                               .arg(s.count)
                               .arg(lines.join(QStringLiteral(", "))));
    }
    const pugi::xml_node valueNode = s.lastValue;
    if (!valueNode) {
        file.error(line, QStringLiteral("option \"%1\": element OptionValue is missing: VELK "
                                        "shows \"NO NODE FOUND!\"")
                             .arg(name));
        return;
    }
    // VELK reads a value that lies deeper inside the option, but the options dialog writes only
    // the option's own.
    if (option.hasBounds() && !childElement(s.last, "OptionValue"))
        file.error(file.line(valueNode),
                   QStringLiteral("option \"%1\": OptionValue is not directly inside its Option: "
                                  "the options dialog cannot save it")
                       .arg(name));
    const QString value = elementText(valueNode);
    // An empty value with a default is accepted and checked no further.
    if (value.isEmpty() && option.hasDefault())
        return;
    try {
        convertOptionValue(option, value);
    } catch (const RuntimeError& e) {
        // InvalidArgument is worded as a refusal, any other code as a failed conversion.
        const bool refused = e.code() == ErrorCode::InvalidArgument;
        file.error(file.line(valueNode), QStringLiteral("option \"%1\" = \"%2\" %3: %4")
                                             .arg(name, value,
                                                  refused ? QStringLiteral("is refused")
                                                          : QStringLiteral("does not convert"),
                                                  errorText(e)));
        return;
    }
    // Warns when a non-blank value falls back to the source language through chooseLanguage
    // although its own code names another language.
    if (option.type == OptionType::Language && !value.trimmed().isEmpty() &&
        chooseLanguage(value, {}, languages) == kSourceLanguage &&
        languageCode(value) != kSourceLanguage)
        file.warning(file.line(valueNode),
                     QStringLiteral("option \"%1\" = \"%2\" is no language VELK speaks (%3): "
                                    "VELK shows English")
                         .arg(name, value, languages.join(QStringLiteral(", "))));
    if (option.hasBounds()) {
        const double v = toDouble(value);
        // The bounds are inclusive: storedMin and storedMax themselves draw no warning.
        if (v < option.storedMin || v > option.storedMax)
            file.warning(file.line(valueNode),
                         QStringLiteral("option \"%1\" = %2 lies outside %3 to %4, the values "
                                        "the options dialog offers")
                             .arg(name, value)
                             .arg(option.storedMin)
                             .arg(option.storedMax));
    }
}

// The installation's options file and, when named, the user's: VELK reads each option from the
// user's file when it holds it and from the installation's otherwise, so each value is checked
// where VELK takes it from. A user's file that does not exist yet is normal.
void checkOptions(const QString& baseDir, const QString& userFile,
                  QList<ContentChecker::Finding>& findings)
{
    // An installation may add languages of its own.
    const QStringList languages = availableLanguages(baseDir);
    // Load failures of the installation's file are reported here by load().
    FileCheck installed(resolvePath(baseDir, QStringLiteral("data\\options.xml")), findings);
    OptionsSeen installedSeen;
    const bool installedLoaded = installed.load();
    if (installedLoaded)
        collectOptions(installed, installedSeen);

    // Held in an optional because a FileCheck is only made when the user's file exists; a missing
    // user file gives no finding.
    std::optional<FileCheck> user;
    OptionsSeen userSeen;
    if (!userFile.isEmpty() && QFileInfo::exists(userFile)) {
        user.emplace(userFile, findings);
        if (user->load())
            collectOptions(*user, userSeen);
    }

    // Only options from optionTable are checked, each in exactly one file: the user's when it
    // holds the name, else the installation's.
    for (const OptionDeclaration& option : optionTable()) {
        const QString name = option.optionName();
        if (user) {
            const auto found = userSeen.byName.constFind(name);
            if (found != userSeen.byName.cend()) {
                checkOptionValue(*user, option, *found, languages);
                continue;
            }
        }
        // A failed installation file has already been reported, so its options are not each
        // reported as missing.
        if (!installedLoaded)
            continue;
        const auto found = installedSeen.byName.constFind(name);
        if (found == installedSeen.byName.cend()) {
            // An options file written before an option with a default existed is fine.
            if (!option.hasDefault())
                installed.error(0, QStringLiteral("option \"%1\" is missing: VELK has no "
                                                  "default for it")
                                       .arg(name));
            continue;
        }
        checkOptionValue(installed, option, *found, languages);
    }
}

// A translation of one content file: which value is matched by, and which it translates.
struct TranslationRule {
    const char* file; // its name in "data" and in "data/<language>"
    const char* element;
    bool byNumber;    // matched by Num, else by position
    const char* text; // the value whose translation a person reads
};

const std::vector<TranslationRule>& translationRules()
{
    static const std::vector<TranslationRule> rules{
        {"exercise.xml", "Exercise", true, "Instructions"},
        {"reminder.xml", "Reminder", true, "Message"},
        {"workstation.xml", "Workstation", false, "Description"},
    };
    return rules;
}

// One record of a content file as translations are matched to it.
struct KeyedRecord {
    // Num when the rule matches by number, else the 1-based position among the elements.
    int key = 0;        // its number, or its position
    // Lets repeated keys match one to one: two records with Num 5 get occurrences 0 and 1, and the
    // second English one matches only the second translated one.
    int occurrence = 0; // how many records before it share the key
    int line = 0;
    QString category; // the text of Category, null when the record has none
    pugi::xml_node node;
    pugi::xml_node text; // the value a person reads, null when the record has none
};

// The records of a loaded file in document order; those whose number does not convert are
// reported through `unreadable` and left out.
std::vector<KeyedRecord> keyedRecords(const FileCheck& file, const TranslationRule& rule,
                                      const std::function<void(int line, int item)>& unreadable)
{
    std::vector<KeyedRecord> records;
    QHash<int, int> seen;
    int position = 0;
    const std::array<const char*, 3> values{"Num", "Category", rule.text};
    for (const XmlItem& item : file.items(rule.element, values)) {
        ++position;
        const pugi::xml_node element = item.element;
        // The key starts as the position and is replaced by Num below when the rule matches by
        // number.
        KeyedRecord record{position, 0, file.line(element), {}, element, item.values[2]};
        if (rule.byNumber) {
            try {
                record.key = toInt16(elementText(item.values[0]));
            } catch (const RuntimeError&) {
                // Skipped before `seen` is updated, so an unreadable record does not shift the
                // occurrences of others, though `position` has still advanced.
                unreadable(record.line, position);
                continue;
            }
        }
        if (const pugi::xml_node category = item.values[1])
            record.category = elementText(category);
        // Post-increment: the first record with a key gets 0, the next 1.
        record.occurrence = seen[record.key]++;
        records.push_back(record);
    }
    return records;
}

// The folders beside the English content that hold a translation: data\<language>\.
QStringList translationFolders(const QString& baseDir)
{
    // A subfolder counts as a language when it holds at least one of the translated files; folders
    // come back sorted by name.
    QStringList languages;
    const QDir data(resolvePath(baseDir, QStringLiteral("data")));
    for (const QString& folder : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(data.filePath(folder));
        for (const TranslationRule& rule : translationRules())
            if (dir.exists(QLatin1String(rule.file))) {
                languages << folder;
                break;
            }
    }
    return languages;
}

// Translation problems are all warnings, because VELK falls back to English; the English file's
// own problems are not repeated here since its findings go to a discarded list.
void checkTranslation(const TranslationRule& rule, const QString& baseDir, const QString& language,
                      QList<ContentChecker::Finding>& findings)
{
    const QString fileName = QLatin1String(rule.file);
    const QString element = QLatin1String(rule.element);
    const QString path =
        resolvePath(baseDir, QStringLiteral("data\\%1\\%2").arg(language, fileName));
    FileCheck file(path, findings);
    if (!QFileInfo::exists(path)) {
        file.warning(0, QStringLiteral("the translation into %1 has no %2: VELK shows it in "
                                       "English")
                            .arg(language, fileName));
        return;
    }
    // Parsed once here so a broken translation is reported as a warning and ends the check;
    // FileCheck::load would report it as an error.
    QByteArray utf8;
    pugi::xml_document document;
    const XmlLoad load = loadXmlFile(path, utf8, document);
    if (!load.error.isEmpty()) {
        file.warning(load.errorLine,
                     load.error + QStringLiteral("; VELK shows the English file instead"));
        return;
    }
    QList<ContentChecker::Finding> ignored;
    FileCheck english(resolvePath(baseDir, QStringLiteral("data\\") + fileName), ignored);
    // When the English file fails, nothing is compared and the translation is not loaded again.
    if (!english.load() || !file.load())
        return;

    // Unreadable English numbers are ignored here; the content file pass already reports them.
    const auto originals = keyedRecords(english, rule, [](int, int) {});
    const auto translated = keyedRecords(file, rule, [&](int line, int item) {
        file.warning(line, QStringLiteral("%1 %2: Num does not convert: VELK cannot match it to "
                                          "an English record and never shows it")
                               .arg(element)
                               .arg(item));
    });
    const auto sameRecord = [](const KeyedRecord& a, const KeyedRecord& b) {
        return a.key == b.key && a.occurrence == b.occurrence;
    };
    const auto name = [&](const KeyedRecord& r) {
        return rule.byNumber ? QStringLiteral("%1 with Num %2").arg(element).arg(r.key)
                             : QStringLiteral("%1 %2").arg(element).arg(r.key);
    };
    // Each English record is sought among the translated ones by key and occurrence; a linear
    // search per record.
    for (const KeyedRecord& original : originals) {
        const auto match =
            std::find_if(translated.begin(), translated.end(),
                         [&](const KeyedRecord& t) { return sameRecord(t, original); });
        if (match == translated.end()) {
            file.warning(0, QStringLiteral("%1 (%2, line %3) is not translated: VELK shows it in "
                                           "English")
                                .arg(name(original), english.path())
                                .arg(original.line));
            continue;
        }
        // A translation need not repeat the body area; one that names another is a mistake.
        if (!match->category.isNull() && match->category != original.category)
            file.warning(match->line,
                         QStringLiteral("%1: Category %2 differs from the English file's %3 (line "
                                        "%4): VELK files it under the English one")
                             .arg(name(*match), match->category, original.category)
                             .arg(original.line));
    }
    // The reverse pass: translated records with no English counterpart, then matched ones whose
    // readable value is absent or empty.
    for (const KeyedRecord& t : translated) {
        const bool known = std::any_of(originals.begin(), originals.end(),
                                       [&](const KeyedRecord& o) { return sameRecord(o, t); });
        if (!known) {
            file.warning(t.line, QStringLiteral("%1 is not in the English file: VELK never shows "
                                                "it")
                                     .arg(name(t)));
            continue;
        }
        if (!t.text || elementText(t.text).isEmpty())
            file.warning(t.line, QStringLiteral("%1 has no %2: VELK shows the English one")
                                     .arg(name(t), QLatin1String(rule.text)));
    }
}

// Languages form the outer loop, so findings come grouped by language, then by file.
void checkTranslations(const QString& baseDir, QList<ContentChecker::Finding>& findings)
{
    for (const QString& language : translationFolders(baseDir))
        for (const TranslationRule& rule : translationRules())
            checkTranslation(rule, baseDir, language, findings);
}

} // namespace

QString ContentChecker::Finding::text() const
{
    const QString place = line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
    return QStringLiteral("%1: %2: %3")
        .arg(place, error ? QStringLiteral("error") : QStringLiteral("warning"), message);
}

ContentChecker::ContentChecker(QString baseDir, QString userOptionsFile)
    : m_baseDir(std::move(baseDir))
    , m_userOptionsFile(std::move(userOptionsFile))
{}

QList<ContentChecker::Finding> ContentChecker::check() const
{
    QList<Finding> findings;
    // Shared by all content files only; the options and translation passes check no pictures.
    PictureVerdicts pictures;
    for (const FileRule& rule : contentRules())
        checkContentFile(rule, m_baseDir, pictures, findings);
    checkOptions(m_baseDir, m_userOptionsFile, findings);
    checkTranslations(m_baseDir, findings);
    return findings;
}
