#pragma once

#include <QString>

#include <exception>
#include <string>

// The classic run-time error numbers. Code raises them and nothing catches them on the
// way up: one handler at the top of the event loop reports them and ends the program.
enum class ErrorCode {
    InvalidArgument = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    FileNotFound = 53,
    PermissionDenied = 70,
    PathFileAccess = 75,
    ObjectRequired = 424,
    // Not a classic number: the character file or the character engine failed.
    CharacterError = 31000,
};

class RuntimeError : public std::exception {
public:
    // `where` says in words a user can act on what failed: the file, the element, the option.
    RuntimeError(ErrorCode code, QString where = {}, QString detail = {});

    int number() const { return static_cast<int>(m_code); }
    ErrorCode code() const { return m_code; }
    QString description() const;
    const QString& where() const { return m_where; }
    const QString& detail() const { return m_detail; }

    // A copy whose place is prefixed with an outer context ("data/exercise.xml, item 3: ").
    RuntimeError within(const QString& context) const;

    // One line for a person: "Run-time error 13: Type mismatch (where) detail".
    QString report() const;

    const char* what() const noexcept override;

private:
    ErrorCode m_code;
    QString m_where;
    QString m_detail;
    std::string m_what;
};

QString errorDescription(ErrorCode code);

[[noreturn]] void raiseError(ErrorCode code, const QString& where = {}, const QString& detail = {});
