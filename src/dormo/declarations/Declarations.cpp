#include "dormo/declarations/Declarations.h"

#include "dormo/core/RecordOperations.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/DetaleDeklaracjiB.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/declarations/KonfiguracjaDeklaracji.h"
#include "dormo/declarations/ListaTypowDeklaracji.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/declarations/PITRCVerification.h"
#include "dormo/declarations/SumowanieDeklaracji.h"
#include "dormo/declarations/TypDeklaracjiB.h"
#include "dormo/declarations/Urzad_SkarbowyKodB.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "dormo/declarations/EwidencjaDeklaracji.h"
#include "dormo/declarations/PrzychodWLatach.h"
#include "dormo/declarations/ZeznanieRoczne.h"
#include "platform/db/ADOConnection.h"

void NadajGrupyPol(TPolaDeklaracji& pola)
{
    int modul = -1;
    for (TPoleDeklaracji& pole : pola) {
        if (pole.JestZnacznikiemModulu()) {
            ++modul;
            pole.Grupa = modul == 0 ? QStringLiteral("000") : QStringLiteral("%1").arg(modul * 10 + 9, 3, 10, QChar(u'0'));
        } else {
            pole.Grupa = modul < 0 ? QString() : QStringLiteral("%1").arg((modul + 1) * 10, 3, 10, QChar(u'0'));
        }
    }
}

TStatusDeklaracji StatusPapierowejDeklaracji(int statusPapierowych)
{
    using namespace StatusDeklaracji;
    switch (statusPapierowych) {
    case 1: return {Robocza, QStringLiteral("Robocza")};
    case 2: return {GotowaDoZatwierdzenia, QStringLiteral("Gotowa do zatwierdzenia")};
    case 3: return {Zatwierdzona, QStringLiteral("Zatwierdzona")};
    case 4: return {Wyslana, QStringLiteral("Wysłana")};
    default: return {NieDotyczy, QStringLiteral("Nie dotyczy")};
    }
}

void RegisterDeclarations()
{
    RegisterDeclarationTypesBrowser();
    RegisterTaxOfficeCodesBrowser();
    RegisterDeclarationConfiguration();
    RegisterDeclarationTypeList();
    RegisterDeclarationOpening();
    RegisterEDeclarationList();
    RegisterDeclarationRegister();
    RegisterDeclarationDetails();
    Dormos::RegisterAdvanceDeclarationFamilies();
    Dormos::RegisterSummingDeclarationFamily();
    Dormos::RegisterAnnualReturnFamilies();
    RegisterRevenueOfPreviousYears();
    RegisterDeclarationRegisters();
    // The declaration register's command for the current partner's PIT-RC forms.
    RegisterWindow(QStringLiteral("mZweryfikujPITRC"), [](QWidget*) { return ZweryfikujPITRCUdzialowca(); });
    // A declaration's values, messages, amounts and verification go with it, in the delete's
    // transaction: every list over stored declarations deletes through one of these kinds.
    for (int kind : {DeclarationKinds::Deklaracja, DeclarationKinds::EDeklaracja,
                     DeclarationKinds::DeklaracjePracownikow})
        RegisterDeleteCascade(kind, [](TADOConnection& connection, const QStringList& keys) {
            QVariantMap params;
            const QString in = BoundKeyList(keys, params);
            // The e-forms declaration a declaration holds goes with it.
            connection.Exec(QStringLiteral("delete from EDEK_DEKLARACJA where ID in (select ID_EDEK_DEKLARACJA from "
                                           "KP_DEKLARACJA where ID") + in + u')', params);
            connection.Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI") + in, params);
            connection.Exec(QStringLiteral("delete from KP_D_KOMUNIKATY where IDDeklaracji") + in, params);
            connection.Exec(QStringLiteral("delete from KP_D_KWOTY where ID_DEKLARACJI") + in, params);
            connection.Exec(QStringLiteral("delete from KP_D_PITRCV where ID_DEKLARACJI") + in, params);
        });
}
