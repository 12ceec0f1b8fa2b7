#pragma once

#include "ContentLists.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class MessageBoxService;
struct XmlItem;
enum class XmlUse;

// The program's only reader and writer of XML: the four content files, the fixed list
// of body areas and the options file. Every operation opens its file, does its work and
// closes it again; nothing is cached, so an option read always reflects the file.
//
// Paths such as "data\exercise.xml" resolve against the base folder given at
// construction (the program passes its installation folder).
//
// Options are per user when a user options file is given: the installation's
// data\options.xml holds the defaults, which an organisation may edit once for everyone;
// GetOption reads the user's file first and the installation's for what it lacks, and
// SetOption writes only the user's file, making it from the installation's at the first save.
// Without a user file both work on the installation's file alone.
class GetData {
public:
    GetData(QString baseDir, MessageBoxService& messages, QString userOptionsFile = {});
    ~GetData();
    GetData(const GetData&) = delete;
    GetData& operator=(const GetData&) = delete;

    const QString& baseDir() const { return m_baseDir; }

    // The language of the content's words, a code such as "de" or "fr_CA"; empty (or English)
    // for the English files alone. The loaders then lay the words of data\<language>\ over the
    // English records, which keep their numbers, body areas and pictures; whatever the
    // translation lacks stays English (see TranslatedRecords). The windows take their pictures,
    // the disclaimer and the manual in this language too.
    void setLanguage(const QString& language) { m_language = language; }
    const QString& language() const { return m_language; }
    const QString& userOptionsFile() const { return m_userOptionsFile; }
    // The installation's options file, resolved against the base folder.
    QString installedOptionsFile() const;

    static CategoryList GetCategories();
    ExerciseList LoadExercises();
    PostureList LoadReminders();
    StepList LoadSetupSteps();
    AnimationsList LoadAnimations();
    QString GetOption(const QString& name);
    // The same, telling which file the value came from (the installation's when neither
    // holds the option), so that a reader can name it when the value does not convert.
    QString GetOption(const QString& name, QString& file);
    void SetOption(const QString& name, const QString& value);

    // True while an operation runs. The "NO NODE FOUND!" box is modal but lets timers
    // run; timer-driven work checks this and waits for a later tick instead of starting
    // a second store operation on the one shared document.
    bool isBusy() const { return m_busy; }

private:
    struct Document;

    // Opens the file and finds its items with the values named `valueNames`, the only ones
    // GetNodeText may then ask for.
    void OpenXmlList(const QString& path, const char* elementName,
                     std::vector<const char*> valueNames, XmlUse use);
    void CloseXml();
    QString GetNodeText(const XmlItem& element, const char* valueName);
    // Reads option `name` from one options file as GetOption does; false when no option of
    // that name is in it.
    bool readOption(const QString& path, const QString& name, QString& value);

    template <typename Record, typename Fill>
    OneBasedList<std::shared_ptr<Record>> loadList(const QString& relativePath,
                                                   const char* elementName,
                                                   std::vector<const char*> valueNames, Fill fill);

    QString m_baseDir;
    QString m_language;
    MessageBoxService& m_messages;
    QString m_userOptionsFile;
    std::unique_ptr<Document> m_current;
    qint16 m_recordCounter = 0;
    bool m_busy = false;
};
