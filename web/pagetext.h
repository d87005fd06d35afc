#pragma once

#include <QByteArray>
#include <QString>

namespace ts {

struct HttpText {
    bool connected = false; // the page came: a 2xx answer of at most 1 MiB within 30 seconds
    bool cancelled = false; // the user cancelled the wait; nothing needs saying
    QString text;
};

// The text of an http or https page, fetched as fetchPage does with its standard limits (a description or an
// update page is far smaller than 1 MiB). An error page of the server counts as not fetched.
HttpText HttpGetText(const QString& url);

// The text of a page body: blocks of 1024 bytes, each cut at its first NUL byte, then decoded as UTF-8 when
// valid and as Windows-1252 otherwise.
QString pageText(const QByteArray& body);

} // namespace ts
