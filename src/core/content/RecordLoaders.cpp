// The content files' records: exercises, posture reminders, set-up steps and animations.

#include "GetData.h"
#include "StoreOperation.h"
#include "TranslatedRecords.h"

#include "core/base/Conversions.h"
#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"

#include <QCoreApplication>
#include <QHash>

#include <type_traits>

namespace {

// Adds the place of a failed conversion to its error; the place is worded only then.
template <typename Where, typename Convert> auto placed(Where where, Convert convert)
{
    // The convert step runs as it is, and `where` is called only when it throws, so the place text
    // is built just for an error.
    try {
        return convert();
    } catch (const RuntimeError& e) {
        throw e.within(where());
    }
}

// One value a translation may give a record, and the setter that takes it.
template <typename Record> struct TranslatedValue {
    QString name;
    void (Record::*set)(const QString&);
};

// Lays the words of the translated file beside `relativePath` over the English records; `key`
// gives a record's number, or nothing where records are matched by position.
template <typename Record, typename Key>
void translate(OneBasedList<std::shared_ptr<Record>>& list, const QString& baseDir,
               const QString& language, const QString& relativePath, const char* elementName,
               Key key, std::initializer_list<TranslatedValue<Record>> values)
{
    // With no folders for the language there is nothing to translate, and the English records stay
    // as read.
    if (languageFolders(language).isEmpty())
        return;
    const QString path = localizedPath(baseDir, relativePath, language);
    // When the localized path is the English file itself, there is no separate translation to lay
    // over.
    if (path == resolvePath(baseDir, relativePath))
        return;
    QStringList names;
    for (const auto& value : values)
        names << value.name;
    // Chosen at compile time from the key's type: passing nullptr matches records by position, and
    // any callable matches them by number.
    constexpr bool byNumber = !std::is_same_v<Key, std::nullptr_t>;
    const TranslatedRecords translation = TranslatedRecords::read(
        path, elementName,
        byNumber ? TranslatedRecords::Match::ByNumber : TranslatedRecords::Match::ByPosition,
        names);
    if (!translation.isRead())
        return;
    QHash<int, int> occurrences;
    for (int i = 1; i <= list.UBound(); ++i) {
        Record& record = *list[i];
        int k = i;
        if constexpr (byNumber)
            k = key(record);
        // Counts how often each key has come up so far, so the n-th English record of a number
        // takes the n-th translated one. English numbers 5, 5, 7 look up (5, 0), (5, 1) and (7,
        // 0). By position every key is unique, so the occurrence is always 0.
        const int occurrence = occurrences[k]++;
        for (const auto& value : values) {
            const QString text = translation.text(k, occurrence, value.name);
            // An empty text, whether missing or untranslated, leaves the English value in place.
            if (!text.isEmpty())
                (record.*value.set)(text);
        }
    }
}

} // namespace

template <typename Record, typename Fill>
OneBasedList<std::shared_ptr<Record>>
GetData::loadList(const QString& relativePath, const char* elementName,
                  std::vector<const char*> valueNames, Fill fill)
{
    // Marks the store busy and closes the XML when the function ends, also when a conversion
    // throws partway through the list.
    const OperationScope scope(m_busy, [this] { CloseXml(); });
    // Counts the records stored so far; item() reports the one being filled as counter + 1.
    m_recordCounter = 0;
    const QString path = resolvePath(m_baseDir, relativePath);
    OpenXmlList(path, elementName, std::move(valueNames), XmlUse::Read);

    const int n = static_cast<int>(m_current->elements.size());
    // Sized to the element count up front; each record lands at its 1-based index below.
    OneBasedList<std::shared_ptr<Record>> list(n);
    for (const XmlItem& element : m_current->elements) {
        m_current->current = &element;
        // Builds the place text (the path, the element name and the record number) only when an
        // error asks for it.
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
        // This record's 1-based slot. Past 32767 the addition fails and is raised again as
        // Overflow, placed at this record.
        m_recordCounter = placed(item, [&] {
            try {
                return addInt16(m_recordCounter, 1);
            } catch (const RuntimeError&) {
                raiseError(
                    ErrorCode::Overflow, {},
                    QCoreApplication::translate("GetData", "a file holds at most 32767 items"));
            }
        });
        // Stored only after fill has converted every value, so a record that fails to convert is
        // never put in the list.
        list[m_recordCounter] = std::move(record);
    }
    return list;
}

ExerciseList GetData::LoadExercises()
{
    // Fetched once before the list is read; each exercise's Category number picks one of them.
    const CategoryList categories = GetCategories();
    ExerciseList list = loadList<Exercise>(
        QStringLiteral("data\\exercise.xml"), "Exercise",
        {"Num", "Name", "Instructions", "Category", "Image"},
        [&](Exercise& r, auto value, auto where) {
            // A Num that is not a 16-bit integer raises an error naming this record's Num element.
            r.setID(placed(where("Num"), [&] { return toInt16(value("Num")); }));
            r.setName(value("Name"));
            r.setInstructions(value("Instructions"));
            const QString category = placed(where("Category"), [&] {
                const qint32 k = toInt32(value("Category"));
                // Only 0 to 3 are accepted; any other number raises SubscriptOutOfRange, placed at
                // the Category element, before categories is indexed.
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
    // Only the instructions are translated, matched by number; names, categories and images keep
    // the English file's values.
    translate(list, m_baseDir, m_language, QStringLiteral("data\\exercise.xml"), "Exercise",
              [](const Exercise& r) { return int(r.ID()); },
              {{QStringLiteral("Instructions"), &Exercise::setInstructions}});
    return list;
}

PostureList GetData::LoadReminders()
{
    PostureList list =
        loadList<Posture>(QStringLiteral("data\\reminder.xml"), "Reminder",
                          {"Num", "Name", "Message"}, [&](Posture& r, auto value, auto where) {
                              r.setID(placed(where("Num"), [&] { return toInt16(value("Num")); }));
                              r.setName(value("Name"));
                              r.setMessage(value("Message"));
                          });
    // Both the name and the message take the translation, matched by number.
    translate(list, m_baseDir, m_language, QStringLiteral("data\\reminder.xml"), "Reminder",
              [](const Posture& r) { return int(r.ID()); },
              {{QStringLiteral("Name"), &Posture::setName},
               {QStringLiteral("Message"), &Posture::setMessage}});
    return list;
}

StepList GetData::LoadSetupSteps()
{
    StepList list =
        loadList<Step>(QStringLiteral("data\\workstation.xml"), "Workstation",
                       {"Name", "Description", "Image"}, [&](Step& r, auto value, auto) {
                           r.setName(value("Name"));
                           r.setDescription(value("Description"));
                           r.setImage(value("Image"));
                       });
    // Steps have no number, so the nullptr key matches the translated steps by position.
    translate(list, m_baseDir, m_language, QStringLiteral("data\\workstation.xml"), "Workstation",
              nullptr, {{QStringLiteral("Description"), &Step::setDescription}});
    return list;
}

AnimationsList GetData::LoadAnimations()
{
    // Animations are read from the English file only; no translation is laid over them.
    return loadList<Animations>(
        QStringLiteral("data\\animations.xml"), "Animation",
        {"AnimationID", "StartAnimation", "EndAnimation", "IdleAnimation1", "IdleAnimation2"},
        [&](Animations& r, auto value, auto where) {
            r.setID(placed(where("AnimationID"), [&] { return toInt16(value("AnimationID")); }));
            r.setStartAni(value("StartAnimation"));
            r.setEndAni(value("EndAnimation"));
            r.setIdleAni1(value("IdleAnimation1"));
            r.setIdleAni2(value("IdleAnimation2"));
        });
}
