#pragma once

#include "CharacterFile.h"
#include "CharacterModel.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

struct XmlElement;

// One reading of a character description: the problems found so far and the model being
// built. Its rules are spread by subject over the CharacterXxxRules files; the outline that
// calls them is in CharacterValidator.cpp.
class CharacterValidation {
public:
    CharacterValidation(QString path, QByteArray data)
        : m_path(std::move(path))
        , m_data(std::move(data))
    {}

    CharacterReadResult read();

private:
    void problem(int line, const QString& message) { m_problems.push_back({line, message}); }
    void checkAttributes(const XmlElement& e, std::initializer_list<const char*> allowed);
    std::optional<double> number(const XmlElement& e, const QString& attribute, double low,
                                 double high, std::optional<double> fallback);
    std::optional<int> whole(const XmlElement& e, const QString& attribute, int low, int high,
                             std::optional<int> fallback);
    std::optional<bool> boolean(const XmlElement& e, const QString& attribute, bool fallback);
    std::optional<Ease> ease(const XmlElement& e);

    void readEmbedded(const XmlElement& e);
    std::optional<QByteArray> fileData(const QString& file, int line);
    bool loadLook(Look& look, int line);
    void readPart(const XmlElement& e, int parent, int depth);
    void readAnimations(const XmlElement& e);
    void readAnimation(const XmlElement& e, Animation& animation);
    void readStates(const XmlElement& e);
    void readMouth(const XmlElement& e);
    void checkReturns();
    int partIndex(const QString& id) const;
    static int lookIndex(const Part& part, const QString& name);

    QString m_path;
    QByteArray m_data;
    std::vector<CharacterProblem> m_problems;
    CharacterModel m_model;
    bool m_packed = false;
    std::map<QString, QByteArray> m_embedded; // or, in the source form, the files read so far
    qint64 m_unpackedBytes = 0;
    std::map<QString, QSizeF> m_pictureSizes; // of every picture file looked at; empty: not SVG
    QHash<QString, int> m_partIndex;
    int m_looks = 0;
    double m_pictureArea = 0;
};
