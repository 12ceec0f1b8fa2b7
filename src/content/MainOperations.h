#pragma once

#include "ContentLists.h"

#include <QString>

// The main window as each of the other windows calls it, one small interface for each caller.
// frmMain implements them all; tests stand in for the one their window calls.

// As the presenter calls it: the exercise invitation accepted, the sentence and the animation
// set counted, the last sentence kept so that the next one differs.
class PresenterMain {
public:
    virtual ~PresenterMain() = default;
    virtual void StartRandom() = 0;
    virtual void AddCount(const QString& strAction, qint16 intID) = 0;
    virtual void SetLastPosReminder(qint16 intTemp) = 0;
    virtual qint16 GetLastPosReminder() const = 0;
    // For the history: a click on the character.
    virtual void CharacterClicked() {}
};

// As the exercise viewer calls it: the random picks kept so that the next ones differ, each
// pick counted.
class ExerciseViewerMain {
public:
    virtual ~ExerciseViewerMain() = default;
    virtual void AddCount(const QString& strAction, qint16 intID) = 0;
    virtual void SetLastExercises(const Int16Array& arrTemp) = 0;
    virtual Int16Array GetLastExercises() const = 0;
    // For the history: an exercise shown in the viewer for the first time since it opened
    // (from a reminder, or while browsing).
    virtual void ExerciseShown(qint16 intID, bool blnFromReminder)
    {
        Q_UNUSED(intID);
        Q_UNUSED(blnFromReminder);
    }
};

// As the options dialog calls it: the reminder interval, and the schedule started afresh.
class OptionsMain {
public:
    virtual ~OptionsMain() = default;
    virtual double GetTimeInterval() const = 0;
    virtual void SetTimeInterval(double inTime) = 0;
    virtual void ResetExercise() = 0;
    virtual void ResetPosture(bool blnFirst) = 0;
};
