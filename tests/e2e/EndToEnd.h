#pragma once
// What the end-to-end walks share beyond the Ui driver: the patience a real server over TLS needs,
// an account made through its request, and the rows of a party list.
#include "RegisterScreen/RegisterServise.h"
#include "Sync.h"
#include "Ui.h"
#include "core/Preferences.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

// Replies of a real server over real TLS take their time.
constexpr int kReply = 15000;

// Registers an account through its request (the walk is not about the account) and stores it as
// the signed-in user.
inline testing::AssertionResult signedInAs(const QString& email, const QString& name,
                                           const QString& password) {
    const RegisterRes account = runSync(RegisterServise::RegisterApi(email, name, password));
    if (!account.data || account.data->empty() || !account.data->front().id)
        return testing::AssertionFailure() << "the server registered no account for " << email.toStdString();
    Preferences::writeText("id", QString::number(*account.data->front().id));
    Preferences::writeText("name", name);
    return testing::AssertionSuccess();
}

// The row of the party with that name on the list shown.
inline QQuickItem* partyRow(const Ui& ui, const QString& name) {
    for (auto* row : ui.items("partyRow"))
        if (QQmlProperty::read(row, "name").toString() == name)
            return row;
    return nullptr;
}

// The net debt a party's row shows.
inline QString debtOf(QQuickItem* row) {
    return row ? QQmlProperty::read(row, "debtText").toString() : QStringLiteral("<no row>");
}
