/*
 * Prepares text for speech, removing kashidas first so that blanks beside them are trimmed too.
 */
#include "Spoken.h"

QString Spoken::plain(const QString& text) {
    QString spoken = text;
    spoken.remove(QChar(0x0640));
    return spoken.trimmed();
}
