#pragma once
// The memberships in VAT groups (kind 169): mode 1 the memberships of one member (the company
// or a contractor) with add, edit and delete; mode 2 the members of one group, to look at.

#include "dormo/framework/Browser.h"

class TFGrupaVATB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFGrupaVATB(QWidget* owner = nullptr);

    static constexpr int Kind = 169;
    static constexpr const char* MemberSource =
        "select ID, OKRES_OPIS, NAZWA_GV, NIP_GV, ROLA_NAZWA, DATA_OD, DATA_DO, ROLA, TYP_POWIAZANIA, ID_POWIAZANIA, "
        "ID_KONTRAHENTA_GV from KONTRAHENT_GRUPAVAT_V";
    static constexpr const char* GroupSource = "select ID, OKRES_OPIS, NAZWA, NIP, ROLA_NAZWA, DATA_OD from KONTRAHENT_GRUPAVAT_V";

    QChar MemberType;
    int PartyId = 0;
    int Mode = 1;

    // The caption of the mode: whose groups, or the members of which group, the list shows.
    QString ModeCaption() const;
    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;

public Q_SLOTS:
    void BDelClickCzlonkostw();
};

void RegisterVatGroups();
