/*
 * Keeps the open dialogs as rows of a list model and addresses them by id, because a row number
 * shifts when an earlier dialog goes. show() appends an entry; confirm() and cancel() go through
 * press(), which runs the caller's action or falls back to close(). Depending on animatedClose_,
 * close() either erases the row at once or only marks it as closing and leaves the erasing to a
 * later remove(). data() hands each row to the overlay, with describe() turning the parameters
 * into plain values.
 */
#include "Dialogs.h"

#include "Theme/MyTheme.h"

#include <QJSEngine>

namespace {

// Info leaves the switch for the shared return, so a value outside the enumerators also reads as
// "info".
QString kindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Success:
        return QStringLiteral("success");
    case DialogKind::Error:
        return QStringLiteral("error");
    case DialogKind::Warning:
        return QStringLiteral("warning");
    case DialogKind::Info:
        break;
    }
    return QStringLiteral("info");
}

// A given style replaces byDefault as a whole, not field by field: a button style that sets only
// its colour gets kPlainTextSize, not the kButtonTextSize in byDefault.
QVariantMap resolveStyle(const std::optional<TextStyle>& given, const TextStyle& byDefault) {
    using namespace dialog_defaults;
    const TextStyle& s = given ? *given : byDefault;
    return {{"color", s.color.value_or(MyTheme::lightTheme()->black)},
            {"pixelSize", s.pixelSize.value_or(kPlainTextSize)},
            {"designSize", s.designSize.value_or(0.0)},
            {"weight", s.weight.value_or(kPlainTextWeight)},
            {"family", s.family.value_or(QString())}};
}

// Left is tested before right; flags with neither, such as Qt::AlignHCenter, give "center".
QString alignmentName(Qt::Alignment a) {
    if (a & Qt::AlignLeft)
        return QStringLiteral("left");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("center");
}

} // namespace

int Dialogs::show(const QObject* anchor, DialogParams params) {
    if (!anchor)
        return 0;
    // Ids start at 1 and count up, so the 0 returned above is never a dialog's id.
    return show(std::move(params));
}

int Dialogs::show(DialogParams params) {
    const int row = count();
    // The new row is the count before the insertion: with two dialogs open it is row 2. Views must
    // hear of it before entries_ changes.
    beginInsertRows({}, row, row);
    entries_.push_back({nextId_++, std::move(params)});
    endInsertRows();
    emit countChanged();
    return entries_.back().id;
}

int Dialogs::indexOf(int id) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

void Dialogs::press(int id, std::function<void()> DialogParams::*action) {
    const int i = indexOf(id);
    // A dialog playing its exit animation ignores presses, so a double tap cannot run the action
    // twice.
    if (i < 0 || entries_[static_cast<std::size_t>(i)].closing)
        return;
    // Copy: the action may show or close dialogs and so move the entries.
    const auto run = entries_[static_cast<std::size_t>(i)].params.*action;
    if (run)
        run();
    else
        close(id);
}

void Dialogs::confirm(int id) {
    press(id, &DialogParams::onConfirm);
}

void Dialogs::cancel(int id) {
    press(id, &DialogParams::onCancel);
}

void Dialogs::dismiss(int id) {
    close(id);
}

void Dialogs::close(int id) {
    const int i = indexOf(id);
    if (i < 0)
        return;
    auto& entry = entries_[static_cast<std::size_t>(i)];
    if (!animatedClose_) {
        // Erasing leaves the reference `entry` dangling, so nothing may use it after this call.
        remove(id);
        return;
    }
    if (entry.closing)
        return;
    entry.closing = true;
    // Naming only the closing role tells views that the parameters are unchanged.
    emit dataChanged(index(i), index(i), {ClosingRole});
}

bool Dialogs::closeTop() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->closing) {
            // close() may erase the entry and invalidate the iterator, so the loop ends here.
            close(it->id);
            return true;
        }
    }
    return false;
}

void Dialogs::remove(int id) {
    const int i = indexOf(id);
    if (i < 0)
        return;
    beginRemoveRows({}, i, i);
    entries_.erase(entries_.begin() + i);
    endRemoveRows();
    emit countChanged();
}

void Dialogs::setAnimatedClose(bool animated) {
    if (animated == animatedClose_)
        return;
    animatedClose_ = animated;
    emit animatedCloseChanged();
}

int Dialogs::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant Dialogs::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const auto& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return entry.id;
    case ParamsRole:
        return describe(entry.params);
    case ClosingRole:
        return entry.closing;
    default:
        return {};
    }
}

QHash<int, QByteArray> Dialogs::roleNames() const {
    return {{IdRole, "dialogId"}, {ParamsRole, "params"}, {ClosingRole, "closing"}};
}

QVariantMap Dialogs::describe(const DialogParams& p) {
    QVariantMap m;
    m["kind"] = kindName(p.kind);
    m["hasTitle"] = p.title.has_value();
    m["title"] = p.title.value_or(QString());
    // Without content the content keys are left out of the map, so readers check hasContent first.
    m["hasContent"] = p.content.has_value();
    if (p.content) {
        m["contentText"] = p.content->text;
        m["contentSize"] = p.content->designSize;
        m["contentColor"] = p.content->color.value_or(MyTheme::lightTheme()->black);
        m["contentAlignment"] = alignmentName(p.content->alignment);
        m["contentWeight"] = p.content->weight;
    }
    m["animation"] =
        p.animation == DialogAnimation::Scale ? QStringLiteral("scale") : QStringLiteral("slide");
    m["confirmText"] = p.confirmText;
    using namespace dialog_defaults;
    const MyTheme& theme = *MyTheme::lightTheme();
    m["confirmColor"] = p.confirmColor.value_or(theme.dialogButton);
    m["confirmStyle"] =
        resolveStyle(p.confirmTextStyle,
                     {.color = theme.white, .pixelSize = kButtonTextSize, .weight = kButtonTextWeight});
    m["showCancel"] = p.showCancel;
    m["cancelText"] = p.cancelText;
    m["cancelStyle"] = resolveStyle(
        p.cancelTextStyle,
        {.color = theme.dialogCancel, .pixelSize = kButtonTextSize, .weight = kButtonTextWeight});
    return m;
}
