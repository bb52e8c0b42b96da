/*
 * Gives QML the ad unit identifiers as read-only text properties. Each getter is static and builds
 * a fresh QString from one constant in settings, so the class keeps no state and the getters can
 * be called in any order. The properties are CONSTANT, without a change signal: a binding is not
 * told of a new value, so the identifiers must stay the same for the whole run. They have the form
 * that BannerAds::load takes as its unitId.
 */
#pragma once
#include "Settings.h"
#include "core/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The six ad unit identifiers (compiled-in settings).
class AdHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(AdHelper)
    Q_PROPERTY(QString homeUnit READ homeUnit CONSTANT)
    Q_PROPERTY(QString loginUnit READ loginUnit CONSTANT)
    Q_PROPERTY(QString sharedUnit READ sharedUnit CONSTANT)
    Q_PROPERTY(QString customerResultsUnit READ customerResultsUnit CONSTANT)
    Q_PROPERTY(QString customerSuggestionsUnit READ customerSuggestionsUnit CONSTANT)
    Q_PROPERTY(QString supplierSuggestionsUnit READ supplierSuggestionsUnit CONSTANT)

public:
    static QString homeUnit() { return QString::fromUtf8(settings::kAdUnitHome); }
    static QString loginUnit() { return QString::fromUtf8(settings::kAdUnitLogin); }
    static QString sharedUnit() { return QString::fromUtf8(settings::kAdUnitShared); }
    static QString customerResultsUnit() { return QString::fromUtf8(settings::kAdUnitCustomerResults); }
    static QString customerSuggestionsUnit() {
        return QString::fromUtf8(settings::kAdUnitCustomerSuggestions);
    }
    static QString supplierSuggestionsUnit() {
        return QString::fromUtf8(settings::kAdUnitSupplierSuggestions);
    }
};
