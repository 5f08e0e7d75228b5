#include "dormo/maintenance/OpcjeUzupelnianiaUwag.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kRemarkKind = 8;

QString remarkColumn(bool vat)
{
    return vat ? QStringLiteral("UWAGIVAT") : QStringLiteral("UWAGI");
}

} // namespace

TFOpcjeUzupelnianiaUwag::TFOpcjeUzupelnianiaUwag(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FOpcjeUzupelnianiaUwag"));
    setWindowTitle(QStringLiteral("Opcje zmian w polu \"Uwagi\""));
    LName->setText(windowTitle());
    BOK->setText(QStringLiteral("Wykonaj"));
    auto* layout = new QVBoxLayout(Client);
    rgWypelnijPoleUwag =
        new TRadioGroupZmian(Client, "rgWypelnijPoleUwag", QStringLiteral("  Pole \"Uwagi: "),
                             {QStringLiteral("wypełnij tekstem :"),
                              QStringLiteral("usuń zawartość tego pola ze wszystkich wybranych pól")});
    layout->addWidget(rgWypelnijPoleUwag);
    EUwagi = new QLineEdit(Client);
    EUwagi->setObjectName(QStringLiteral("EUwagi"));
    EUwagi->setMaxLength(100);
    layout->addWidget(EUwagi);
    layout->addStretch(1);
    connect(rgWypelnijPoleUwag->Group(), &QButtonGroup::idClicked, this,
            [this] { rgWypelnijPoleUwagClick(); });
    rgWypelnijPoleUwagClick();
}

void TFOpcjeUzupelnianiaUwag::rgWypelnijPoleUwagClick()
{
    EUwagi->setEnabled(rgWypelnijPoleUwag->ItemIndex() == 0);
}

void TFOpcjeUzupelnianiaUwag::BOKClick()
{
    const QList<int> keys = Dormos::ParseIdList(Selection);
    TFZmianyGrupowe::CheckRightsOf(TFZmianyGrupowe::PageZapisy);
    TFZmianyGrupowe::CheckNotLocked(TFZmianyGrupowe::PageZapisy, keys);
    if (rgWypelnijPoleUwag->ItemIndex() == 0) {
        TADOConnection& db = *DataM->BrowseConnection;
        const QString in = Dormos::FillKeyTable(db, keys);
        const bool filled = !db.Query(QStringLiteral("select 1 from KP_ZAPIS where ltrim(coalesce(") +
                                          remarkColumn(VatRemarks) +
                                          QStringLiteral(", '')) <> '' and id_firmy_abs = :firma and ID") +
                                          in + QStringLiteral(" limit 1"),
                                      {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                                 ->AtEnd();
        if (filled && !MsgBoxYesNo(QStringLiteral(
                          "Część zapisów posiada wypełnione pole uwag.\nCzy kontynuować nadpisując "
                          "zawartość tych pól?")))
            return;
    }
    UpdateRemarks();
}

void TFOpcjeUzupelnianiaUwag::UpdateRemarks()
{
    const TWaitCursor hourglass;
    const QString text = rgWypelnijPoleUwag->ItemIndex() == 0 ? EUwagi->text() : QString(QStringLiteral(""));
    int changed = -1;
    try {
        changed = Dormos::UpdateColumnChecked(
            kRemarkKind, remarkColumn(VatRemarks), Dormos::TColumnValue::Bound(text), false,
            TFZmianyGrupowe::CompanyCondition(), Dormos::ParseIdList(Selection));
    } catch (const Exception& e) {
        SetModalResult(mrCancel);
        throw Exception(QStringLiteral("Wystąpił błąd podczas aktualizacji pola uwag") + e.Message);
    }
    // The failure was shown where it happened; the dialog stays for another try.
    if (changed < 0) throw EQuenta();
}

#include "moc_OpcjeUzupelnianiaUwag.cpp"
