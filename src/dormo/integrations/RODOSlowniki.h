#pragma once
// The GDPR dictionaries as the consent form's pickers offer them: the consent texts in use (kind
// 152) and the sources a consent is obtained from (kind 153). The maker's GDPR program edits them;
// here they are only chosen from, so neither list adds, edits, deletes or prints.

#include "dormo/framework/Browser.h"

class TFRODOSlownikB : public TFBrowser
{
    Q_OBJECT
public:
    TFRODOSlownikB(QWidget* owner, int kind, const char* source, const QString& order);
    void PrepareBrowse(const QStringList* ids) override;

private:
    void hideChanges();
};

class TFRODOTresciZgodB : public TFRODOSlownikB
{
    Q_OBJECT
public:
    static constexpr int Kind = 152;
    static constexpr const char* ListSource =
        "SELECT  ID, NAZWA, TRESC  FROM RODO_TRESCI_ZGOD_V A WHERE ( NIEAKTYWNA = 0 )";
    explicit TFRODOTresciZgodB(QWidget* owner = nullptr);
};

class TFRODOZrodlaPozyskaniaB : public TFRODOSlownikB
{
    Q_OBJECT
public:
    static constexpr int Kind = 153;
    static constexpr const char* ListSource = "SELECT  ID, ZRODLO, OPIS FROM RODO_ZRODLA_POZYSKANIA_V";
    explicit TFRODOZrodlaPozyskaniaB(QWidget* owner = nullptr);
};
