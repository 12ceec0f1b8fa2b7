#pragma once

#include "ContentLists.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class MessageBoxService;

// The program's only reader and writer of XML: the four content files, the fixed list
// of body areas and the options file. Every operation opens its file, does its work and
// closes it again; nothing is cached, so an option read always reflects the file.
//
// Paths such as "data\exercise.xml" resolve against the base folder given at
// construction (the program passes its working directory).
class GetData {
public:
    GetData(QString baseDir, MessageBoxService& messages);
    ~GetData();
    GetData(const GetData&) = delete;
    GetData& operator=(const GetData&) = delete;

    const QString& baseDir() const { return m_baseDir; }

    static CategoryList GetCategories();
    ExerciseList LoadExercises();
    PostureList LoadReminders();
    StepList LoadSetupSteps();
    AnimationsList LoadAnimations();
    QString GetOption(const QString& name);
    void SetOption(const QString& name, const QString& value);

    // True while an operation runs. The "NO NODE FOUND!" box is modal but lets timers
    // run; timer-driven work checks this and waits for a later tick instead of starting
    // a second store operation on the one shared document.
    bool isBusy() const { return m_busy; }

private:
    struct Document;
    QString m_baseDir;
    MessageBoxService& m_messages;
    std::unique_ptr<Document> m_current;
    bool m_busy = false;
};
