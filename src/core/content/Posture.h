/*
 * Holds one posture reminder from the content file: its number, its name, its spoken message, and
 * a count that AddCount raises by one.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// One posture reminder: the sentence the character speaks.
class Posture {
public:
    void AddCount();
    qint16 ID() const { return m_id; }
    const QString& Name() const { return m_name; }
    const QString& Message() const { return m_message; }
    qint16 Count() const { return m_count; }
    void setID(qint16 intTemp) { m_id = intTemp; }
    void setName(const QString& strTemp) { m_name = strTemp; }
    void setMessage(const QString& strTemp) { m_message = strTemp; }

private:
    qint16 m_id = 0;
    QString m_name;
    QString m_message;
    // Changed only by AddCount, whose limit test keeps it from wrapping.
    qint16 m_count = 0;
};
