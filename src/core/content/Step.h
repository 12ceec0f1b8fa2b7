#pragma once

#include <QString>

// One step of the workstation setup guide. It has no identifier and no counter.
class Step {
public:
    const QString& Name() const { return m_name; }
    const QString& Description() const { return m_description; }
    const QString& Image() const { return m_image; }
    void setName(const QString& strTemp) { m_name = strTemp; }
    void setDescription(const QString& strTemp) { m_description = strTemp; }
    void setImage(const QString& strTemp) { m_image = strTemp; }

private:
    QString m_name;
    QString m_description;
    QString m_image;
};
