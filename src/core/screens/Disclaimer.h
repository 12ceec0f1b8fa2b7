#pragma once

#include <QByteArray>
#include <QString>

// The disclaimer text as a text box shows it, read whole from "data\disclaimer.dat" below
// the base folder at every call.
//
// Lines end with CR LF, with a CR alone or with an LF alone (files written on this platform
// end their lines with LF). Empty lines before the first non-empty one leave no trace; from
// there on every line shows, empty ones included, joined with "\n"; a line ending at the
// very end of the file adds no empty line. Text that is valid UTF-8 (with or without a byte
// order mark) is read as UTF-8, anything else as the Windows-1252 code page.
//
// A missing or unreadable file, or one larger than kMaxDisclaimerBytes, gives a one-line notice in
// place of the text and a warning on standard error, so that the windows showing it stay usable.
//
// With a language ("de"), "data\de\disclaimer.dat" is read where it exists and can be read;
// otherwise the English one.
QString ReadDisclaimer(const QString& baseDir, const QString& language = {});

// A disclaimer is a few paragraphs; a file far larger is a mistake, not text to show.
inline constexpr qsizetype kMaxDisclaimerBytes = 1024 * 1024;

// The same rules applied to the bytes of a file.
QString DisclaimerText(const QByteArray& bytes);

// The notice shown in place of a missing disclaimer.
QString MissingDisclaimerNotice();
