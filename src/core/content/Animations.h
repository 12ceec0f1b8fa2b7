/*
 * Holds one animation set, an ID and four animation names, filled field by field through setters,
 * plus a use count. The count starts at zero and no setter writes it, so among these members only
 * AddCount changes it.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// One set of four animation names that the character plays around a message.
class Animations {
public:
    void AddCount();
    qint16 ID() const { return m_id; }
    const QString& StartAni() const { return m_startAni; }
    const QString& EndAni() const { return m_endAni; }
    const QString& IdleAni1() const { return m_idleAni1; }
    const QString& IdleAni2() const { return m_idleAni2; }
    qint16 Count() const { return m_count; }
    void setID(qint16 intTemp) { m_id = intTemp; }
    void setStartAni(const QString& strTemp) { m_startAni = strTemp; }
    void setEndAni(const QString& strTemp) { m_endAni = strTemp; }
    void setIdleAni1(const QString& strTemp) { m_idleAni1 = strTemp; }
    void setIdleAni2(const QString& strTemp) { m_idleAni2 = strTemp; }

private:
    // Zero until setID runs; as a qint16 it holds at most 32767.
    qint16 m_id = 0;
    QString m_startAni;
    QString m_endAni;
    QString m_idleAni1;
    QString m_idleAni2;
    qint16 m_count = 0;
};
