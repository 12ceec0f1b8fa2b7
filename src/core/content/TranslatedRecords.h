#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The words of one translated content file ("data\de\exercise.xml"), to be laid over the
// records read from the English file. The English file decides which records exist, their
// numbers, body areas and pictures; the translation gives only their words, so the counts that
// choose what to show are the same records in every language.
//
// A translated record is matched to an English one by its number (`Num`) where the file has
// numbers, else by its position; when the English file gives one number to several records,
// the first translated record of that number goes with the first of them, and so on. Reading
// never fails and never asks anything: a file that is missing or not well-formed, a record
// without a readable number and a value that is missing or empty simply leave the English.
class TranslatedRecords {
public:
    enum class Match { ByNumber, ByPosition };

    // Reads `path`; `valueNames` are the values it may translate ("Instructions").
    static TranslatedRecords read(const QString& path, const char* elementName, Match match,
                                  const QStringList& valueNames);

    // Whether the file was read: false for a missing or malformed one.
    bool isRead() const { return m_read; }

    // The translated `valueName` of the `occurrence`-th (0-based) record keyed `key` (its number,
    // or its 1-based position); empty when the translation has none.
    QString text(int key, int occurrence, const QString& valueName) const;

private:
    // Where the records of one key stand in m_order.
    struct Records {
        qsizetype start = 0;
        qsizetype count = 0;
    };
    bool m_read = false;
    QStringList m_valueNames;
    // The values of every record read, m_valueNames.size() of them per record, in document
    // order; null where the record lacks one.
    std::vector<QString> m_texts;
    // The records (their numbers in document order), grouped by key, each group in document
    // order: a look-up costs the same however many records the file holds.
    std::vector<std::size_t> m_order;
    QHash<int, Records> m_byKey;
};
