#pragma once

#include "ContentLists.h"

#include <QString>

// The operations of the main window that the presenter, the viewers and the options
// dialog call. frmMain implements them; tests may stand in for it.
class MainOperations {
public:
    virtual ~MainOperations() = default;
    virtual void ResetExercise() = 0;
    virtual void ResetPosture(bool blnFirst) = 0;
    virtual void StartExercises() = 0;
    virtual void StartRandom() = 0;
    virtual void StartWSSetup() = 0;
    virtual void AddCount(const QString& strAction, qint16 intID) = 0;
    virtual void SetLastExercises(const Int16Array& arrTemp) = 0;
    virtual Int16Array GetLastExercises() const = 0;
    virtual void SetLastPosReminder(qint16 intTemp) = 0;
    virtual qint16 GetLastPosReminder() const = 0;
    virtual double GetTimeInterval() const = 0;
    virtual void SetTimeInterval(double inTime) = 0;
    // For the history: a click on the character, and an exercise shown in the viewer for the
    // first time since it opened (from a reminder, or while browsing).
    virtual void CharacterClicked() {}
    virtual void ExerciseShown(qint16 intID, bool blnFromReminder)
    {
        Q_UNUSED(intID);
        Q_UNUSED(blnFromReminder);
    }
};
