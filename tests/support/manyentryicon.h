#pragma once

#include <QByteArray>

namespace ts::test {

// An icon file whose directory names one picture `entries` times, each entry claiming `side` x `side` pixels: what
// a hostile package or page sends to make a reader decode the same large picture over and over.
QByteArray iconOfManyEntries(const QByteArray& picture, int entries, int side);

} // namespace ts::test
