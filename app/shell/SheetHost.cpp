/*
 * Runs a sheet as a small state machine: present() arms an action, send() runs it unless busy, and
 * dismiss() or a matching closeSession() disarms it.
 */
#include "SheetHost.h"

void SheetHost::present(std::function<void()> send, int purpose) {
    open_ = true;
    purpose_ = purpose;
    // Counted up even when the sheet is already open, so a closeSession() holding the earlier
    // number does nothing.
    ++session_;
    send_ = std::move(send);
    emit changed();
}

void SheetHost::send() {
    if (!open_ || busy_ || !send_)
        return;
    // A copy: the action may reopen the sheet and so replace send_.
    const auto run = send_;
    run();
}

void SheetHost::dismiss() {
    if (!open_)
        return;
    open_ = false;
    send_ = nullptr;
    emit changed();
}

void SheetHost::closeSession(int session) {
    if (session == session_)
        dismiss();
}

void SheetHost::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busyChanged();
}

SheetHost::BusyWhile::BusyWhile(QPointer<SheetHost> sheet)
    : sheet_(std::move(sheet)) {
    if (sheet_)
        sheet_->setBusy(true);
}

SheetHost::BusyWhile::~BusyWhile() {
    if (sheet_)
        sheet_->setBusy(false);
}
