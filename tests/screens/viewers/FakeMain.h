#pragma once

// A stand-in for the main window that the exercise viewer and the options dialog call: it
// counts onto the records of its own exercise list, as the real one does, and remembers the
// last picks.

#include "content/MainOperations.h"

#include <QStringList>

class FakeMain : public ExerciseViewerMain, public OptionsMain {
public:
    void ResetExercise() override {}
    void ResetPosture(bool) override {}
    void AddCount(const QString& strAction, qint16 intID) override
    {
        counted << QStringLiteral("%1 %2").arg(strAction).arg(intID);
        calls << counted.last();
        if (strAction != QLatin1String("EXERCISE"))
            return;
        for (const auto& exercise : exercises) {
            if (exercise->ID() == intID)
                exercise->AddCount();
        }
    }
    void SetLastExercises(const Int16Array& arrTemp) override
    {
        lastPicks = arrTemp;
        QStringList ids;
        for (qint16 id : arrTemp)
            ids << QString::number(id);
        calls << QStringLiteral("SetLastExercises ") + ids.join(u',');
    }
    Int16Array GetLastExercises() const override { return lastPicks; }
    double GetTimeInterval() const override { return 60.0; }
    void SetTimeInterval(double) override {}

    ExerciseList exercises;
    Int16Array lastPicks = Int16Array(4, 0);
    QStringList counted;
    // Every call that changes something, in order.
    QStringList calls;
};

inline std::shared_ptr<Exercise> makeExercise(qint16 id, const QString& category, int count = 0,
                                              const QString& image = QStringLiteral("picture.gif"))
{
    auto exercise = std::make_shared<Exercise>();
    exercise->setID(id);
    exercise->setName(QStringLiteral("title.gif"));
    exercise->setImage(image);
    exercise->setCategory(category);
    exercise->setInstructions(QStringLiteral("Instructions %1").arg(id));
    for (int i = 0; i < count; ++i)
        exercise->AddCount();
    return exercise;
}

inline CategoryList bodyAreas()
{
    CategoryList areas;
    areas.append(QStringLiteral("Neck"));
    areas.append(QStringLiteral("Upper Back & Arms"));
    areas.append(QStringLiteral("Lower Back & Legs"));
    return areas;
}
