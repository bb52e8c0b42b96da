#include "PlayerKeyframes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>

namespace {

const QLatin1StringView kStart("s");
const QLatin1StringView kEnd("e");

// An animated property as the player tells one: "a" on and keyframes (objects with a time) in "k".
bool animated(const QJsonObject& property) {
    if (property.value(QLatin1StringView("a")).toDouble() <= 0)
        return false;
    const QJsonValue keyframes = property.value(QLatin1StringView("k"));
    return keyframes.isArray() && !keyframes.toArray().isEmpty() &&
           keyframes.toArray().first().toObject().contains(QLatin1StringView("t"));
}

// The keyframes of one animated property in the player's form; true when any changed.
bool rewriteKeyframes(QJsonArray& keyframes) {
    bool changed = false;
    const qsizetype count = keyframes.size();
    for (qsizetype i = 0; i < count; ++i) {
        QJsonObject keyframe = keyframes.at(i).toObject();
        if (!keyframe.contains(kStart))
            continue; // a closing keyframe already
        const bool last = i + 1 == count;
        if (last && count > 1) {
            // The player takes a value here for the start of one more segment, one without an end.
            keyframe.remove(kStart);
            keyframe.remove(kEnd);
        } else if (!keyframe.contains(kEnd)) {
            const bool hold = keyframe.value(QLatin1StringView("h")).toInt() == 1;
            const QJsonValue end =
                hold || last ? keyframe.value(kStart) : keyframes.at(i + 1).toObject().value(kStart);
            if (end.isUndefined())
                continue; // the next keyframe says nothing to end on
            keyframe.insert(kEnd, end);
        } else {
            continue;
        }
        keyframes.replace(i, keyframe);
        changed = true;
    }
    return changed;
}

bool rewrite(QJsonValue& value);

bool rewrite(QJsonObject& object) {
    bool changed = false;
    if (animated(object)) {
        QJsonArray keyframes = object.value(QLatin1StringView("k")).toArray();
        if (rewriteKeyframes(keyframes)) {
            object.insert(QLatin1StringView("k"), keyframes);
            changed = true;
        }
        // A keyframe's values hold no animated properties of their own.
        return changed;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        QJsonValue member = it.value();
        if (rewrite(member)) {
            it.value() = member;
            changed = true;
        }
    }
    return changed;
}

bool rewrite(QJsonArray& array) {
    bool changed = false;
    for (qsizetype i = 0; i < array.size(); ++i) {
        QJsonValue element = array.at(i);
        if (rewrite(element)) {
            array.replace(i, element);
            changed = true;
        }
    }
    return changed;
}

// `value` replaced by its object or array rewritten, when that changed anything.
template <typename Container> bool rewriteInto(QJsonValue& value, Container container) {
    if (!rewrite(container))
        return false;
    value = container;
    return true;
}

bool rewrite(QJsonValue& value) {
    if (value.isObject())
        return rewriteInto(value, value.toObject());
    if (value.isArray())
        return rewriteInto(value, value.toArray());
    return false;
}

} // namespace

QByteArray withPlayerKeyframes(const QByteArray& animation) {
    // The player reads the file with Qt's own JSON parser: what it cannot parse, it cannot play.
    QJsonDocument document = QJsonDocument::fromJson(animation);
    if (!document.isObject())
        return animation;
    QJsonObject root = document.object();
    if (!rewrite(root))
        return animation;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
