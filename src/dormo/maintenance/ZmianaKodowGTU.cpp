#include "dormo/maintenance/ZmianaKodowGTU.h"

#include <QButtonGroup>
#include <QLabel>
#include <QVBoxLayout>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

TFZmianaKodowGTU::TFZmianaKodowGTU(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FZmianaKodowGTU"));
    setWindowTitle(QStringLiteral("Opcje zmian kodów transakcji VAT"));
    LName->setText(windowTitle());
    BOK->setText(QStringLiteral("Wykonaj"));
    auto* layout = new QVBoxLayout(Client);
    rgWypelnijPoleGTU = new TRadioGroupZmian(
        Client, "rgWypelnijPoleGTU", QStringLiteral("  Pole kodów transakcji VAT "),
        {QStringLiteral("uzupełnij istniejące kody o wybrane z listy"),
         QStringLiteral("zastąp istniejące kody wybranymi z listy"),
         QStringLiteral("usuń wszystkie przypisane obecnie kody z wybranych dokumentów")});
    layout->addWidget(rgWypelnijPoleGTU);
    UstalRodzTransHandl = new TFUstalRodzTransHandl(Client);
    UstalRodzTransHandl->setObjectName(QStringLiteral("UstalRodzTransHandl"));
    layout->addWidget(UstalRodzTransHandl);
    InfoBox = new TInfoBoxFr(Client);
    InfoBox->setObjectName(QStringLiteral("InfoBox"));
    layout->addWidget(InfoBox);
    layout->addStretch(1);
    connect(rgWypelnijPoleGTU->Group(), &QButtonGroup::idClicked, this, [this] { rgWypelnijPoleGTUClick(); });
}

void TFZmianaKodowGTU::DoShow()
{
    TFFormatka::DoShow();
    InfoBox->SetMessage(QStringLiteral("Uwaga"),
                        QStringLiteral("Lista kodów transakcji VAT do wyboru aktualna na dzień ") +
                            UstalRodzTransHandl->Data.Date().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFZmianaKodowGTU::rgWypelnijPoleGTUClick()
{
    const bool remove = rgWypelnijPoleGTU->ItemIndex() == 2;
    UstalRodzTransHandl->SetEnabled(!remove);
    if (remove) UstalRodzTransHandl->SetKody(QString());
}

void TFZmianaKodowGTU::BOKClick()
{
    const QList<int> keys = Dormos::ParseIdList(Selection);
    TFZmianyGrupowe::CheckRightsOf(TFZmianyGrupowe::PageZapisy);
    TFZmianyGrupowe::CheckNotLocked(TFZmianyGrupowe::PageZapisy, keys);
    const int item = rgWypelnijPoleGTU->ItemIndex();
    const QString codes = UstalRodzTransHandl->GetKody();
    if (item == 1 || item == 2) {
        TADOConnection& db = *DataM->BrowseConnection;
        const QString in = Dormos::FillKeyTable(db, keys);
        const bool coded =
            !db.Query(
                   QStringLiteral("select 1 from KP_ZAPIS where ltrim(coalesce(RODZAJ_TRANSAKCJI_HANDLOWEJ, "
                                  "'')) <> '' and id_firmy_abs = :firma and ID") +
                       in + QStringLiteral(" limit 1"),
                   {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                 ->AtEnd();
        if (coded &&
            !MsgBoxYesNo(
                item == 1 ? QStringLiteral(
                                "Część zapisów posiada pola wypełnione kodami transakcji VAT.      \r\nCzy "
                                "kontynuować nadpisując zawartość tych pól?")
                          : QStringLiteral(
                                "Operacja usunięcia kodów transakcji VAT jest nieodwracalna.       \r\nCzy "
                                "kontynuować?")))
            return;
    }
    if (item == 1 && !TFZmianyGrupowe::HasDocumentTypeCode(codes) &&
        !MsgBoxYesNo(QStringLiteral(
            "Na liście kodów zastępujących istniejące nie ma kodu typu dokumentu.\nCzy kontynuować?")))
        return;
    if (item == 0 && TFZmianyGrupowe::HasDocumentTypeCode(codes) &&
        !MsgBoxYesNo(QStringLiteral(
            "Na liście kodów do uzupełnienia wskazano typ dokumentu.\nPonieważ dokument może być "
            "zakwalifikowany tylko do jednego typu,\nistniejący typ dokumentu zostanie zastąpiony "
            "wybranym z listy.\nCzy kontynuować?")))
        return;
    ApplyCodes();
}

void TFZmianaKodowGTU::ApplyCodes()
{
    const TWaitCursor hourglass;
    try {
        // Items 0, 1, 2 are the group change's modes 1 (supplement), 2 (replace) and 3 (remove).
        TFZmianyGrupowe::ApplyTransactionCodes(Dormos::ParseIdList(Selection), UstalRodzTransHandl->GetKody(),
                                               rgWypelnijPoleGTU->ItemIndex() + 1, false,
                                               UstalRodzTransHandl->Zweryfikowano);
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        SetModalResult(mrCancel);
        throw Exception(QStringLiteral("Wystąpił błąd podczas aktualizacji pola kodów transakcji VAT") +
                        e.Message);
    }
}

#include "moc_ZmianaKodowGTU.cpp"
