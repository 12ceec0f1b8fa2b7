#pragma once

// The main window as the presenter, the exercise viewer and the options dialog see it. It
// records every call that changes something, in order, and counts onto the records it is
// given, as the real one does.

#include "core/content/ContentLists.h"
#include "core/reminders/MainOperations.h"

#include <QStringList>

class RecordingMain : public PresenterOperations,
                      public ExerciseViewerOperations,
                      public OptionsOperations {
public:
    void ResetExercise() override { calls << QStringLiteral("ResetExercise"); }
    void ResetPosture(bool blnFirst) override
    {
        calls << QStringLiteral("ResetPosture(%1)").arg(blnFirst ? "true" : "false");
    }
    void StartRandom() override { calls << QStringLiteral("StartRandom"); }
    bool laterOffered() const override { return offerLater; }
    void LaterClicked() override { calls << QStringLiteral("LaterClicked"); }
    void InvitationUnanswered() override { calls << QStringLiteral("InvitationUnanswered"); }
    // "EXERCISE 3", "POSTURE 2" or "ANIMATION 1", in `counted` as well as in `calls`.
    void AddCount(const QString& strAction, qint16 intID) override
    {
        counted << QStringLiteral("%1 %2").arg(strAction).arg(intID);
        calls << counted.last();
        if (strAction == QLatin1String("EXERCISE"))
            countOnto(exercises, intID);
        else if (strAction == QLatin1String("POSTURE"))
            countOnto(postures, intID);
        else if (strAction == QLatin1String("ANIMATION"))
            countOnto(animations, intID);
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
    void SetLastPosReminder(qint16 intTemp) override
    {
        lastPosReminder = intTemp;
        calls << QStringLiteral("SetLastPosReminder %1").arg(intTemp);
    }
    qint16 GetLastPosReminder() const override { return lastPosReminder; }
    double GetTimeInterval() const override { return interval; }
    void SetTimeInterval(double inTime) override
    {
        interval = inTime;
        calls << QStringLiteral("SetTimeInterval(%1)").arg(inTime);
    }

    ExerciseList exercises;
    PostureList postures;
    AnimationsList animations;
    Int16Array lastPicks = Int16Array(4, 0);
    qint16 lastPosReminder = 0;
    double interval = 30.0;
    bool offerLater = false;
    QStringList counted;
    // Every call that changes something, in order.
    QStringList calls;

private:
    template <typename List> static void countOnto(List& records, qint16 id)
    {
        for (const auto& record : records)
            if (record->ID() == id)
                record->AddCount();
    }
};
