/*
 * Holds the sheet's state and the action behind its button: present() stores the action, send()
 * runs it without closing the sheet, and dismiss() drops it.
 */
#include "EntrySheetHost.h"

void EntrySheetHost::present(Entry entry, std::function<void()> send) {
    entry_ = entry;
    open_ = true;
    // Counted even if the sheet is already open, so closeSession() with the earlier number leaves
    // this one open.
    ++session_;
    send_ = std::move(send);
    emit changed();
}

void EntrySheetHost::send() {
    if (!open_ || busy_ || !send_)
        return;
    // A copy: the action may reopen the sheet and so replace send_.
    const auto run = send_;
    run();
}

void EntrySheetHost::dismiss() {
    if (!open_)
        return;
    open_ = false;
    send_ = nullptr;
    emit changed();
}

void EntrySheetHost::closeSession(int session) {
    if (session == session_)
        dismiss();
}

void EntrySheetHost::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busyChanged();
}
