#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the reads of a screen reader (a list, a count, a row's figure, a ledger) stand, in the one form
// every reader gives: `state` is its latest read, Loading while under way, then Ready or Failed as it
// ended; `shown` is the read whose outcome the reader shows, the last one that ended (Loading before
// any has). core/LatestRead keeps both for the reader.
namespace ReadState {
Q_NAMESPACE
QML_ELEMENT

enum State { Loading, Ready, Failed };
Q_ENUM_NS(State)

} // namespace ReadState
