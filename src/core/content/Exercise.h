#pragma once

#include <QString>
#include <QtGlobal>

// One stretching exercise. Shared by reference between every list that holds it, so a
// use counted through one list is seen through all of them.
class Exercise {
public:
    // Raises Overflow at 32767 and leaves the count there.
    void AddCount();
    qint16 ID() const { return m_id; }
    const QString& Name() const { return m_name; }
    const QString& Instructions() const { return m_instructions; }
    const QString& Category() const { return m_category; }
    const QString& Image() const { return m_image; }
    qint16 Count() const { return m_count; }
    void setID(qint16 intTemp) { m_id = intTemp; }
    void setName(const QString& strTemp) { m_name = strTemp; }
    void setInstructions(const QString& strTemp) { m_instructions = strTemp; }
    void setCategory(const QString& strTemp) { m_category = strTemp; }
    void setImage(const QString& strTemp) { m_image = strTemp; }

private:
    qint16 m_id = 0;
    QString m_name;
    QString m_instructions;
    QString m_category;
    QString m_image;
    qint16 m_count = 0;
};
