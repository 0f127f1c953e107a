#pragma once
#include "DiveLogBook.h"
#include <QByteArray>

// The log as a UDDF 3.2.3 document, and back. The reader takes what the writer writes: the
// owner, the buddies, the sites, the mixes and every dive with its samples; it throws DataError
// on a document that is not well formed or not UDDF.
QByteArray WriteUddf(const LogBook::Log& log);
LogBook::Log ReadUddf(const QByteArray& document);
