#include "dormo/vat/GrupaVATB.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "database/procedures/VatGroups.h"
#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/vat/GrupaVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

TFGrupaVATB::TFGrupaVATB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FGrupaVATB"));
    SetKind(Kind);
    const int letter = GetParameter(QStringLiteral("TypPowiazania")).toInt();
    MemberType = QChar(char16_t(letter));
    PartyId = GetParameter(QStringLiteral("IDPowiazania")).toInt();
    Mode = GetParameter(QStringLiteral("Tryb")).toInt();
    if (Mode != 2) Mode = 1;
    if (Mode == 1 && MemberType != u'f' && MemberType != u'k')
        throw Exception(QStringLiteral("Nieprawidłowy rodzaj członka grupy VAT."));
    setWindowTitle(ModeCaption());
    // The header names the company, the contractor or the group itself.
    const QString nameSql = Mode == 1 && MemberType == u'f'
                                ? QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id")
                                : QStringLiteral("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = :id");
    LBig->setText(BrowseDataSet->Connection()
                      ? BrowseDataSet->Connection()->Scalar(nameSql, {{QStringLiteral("id"), PartyId}}).toString().trimmed()
                      : QString());
    InTransaction = false;
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SetParam(QStringLiteral("czlonek"), PartyId);
    if (Mode == 1) {
        BrowseDataSet->SqlSource = QString::fromLatin1(MemberSource);
        BrowseDataSet->SetParam(QStringLiteral("typ"), QString(MemberType));
        BrowseDataSet->SqlMainFilter = QStringLiteral("TYP_POWIAZANIA = :typ and ID_POWIAZANIA = :czlonek");
        BrowseDataSet->SqlOrder = QStringLiteral("DATA_OD desc");
        DBGrid->SetCheckColumn(true);
        DBGrid->AddCol(QStringLiteral("OKRES_OPIS"), QStringLiteral("Okres działalności grupy VAT"), 160);
        DBGrid->AddCol(QStringLiteral("NAZWA_GV"), QStringLiteral("Nazwa grupy VAT"), 200);
        DBGrid->AddCol(QStringLiteral("NIP_GV"), QStringLiteral("NIP grupy VAT"), 100);
        DBGrid->AddCol(QStringLiteral("ROLA_NAZWA"), QStringLiteral("Uwagi"), 160);
    } else {
        BrowseDataSet->SqlSource = QString::fromLatin1(GroupSource);
        BrowseDataSet->SqlMainFilter = QStringLiteral("ID_KONTRAHENTA_GV = :czlonek");
        BrowseDataSet->SqlOrder = QStringLiteral("NAZWA, DATA_OD desc");
        DBGrid->AddCol(QStringLiteral("OKRES_OPIS"), QStringLiteral("Okres działalności grupy VAT"), 160);
        DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Uczestnik grupy VAT"), 200);
        DBGrid->AddCol(QStringLiteral("NIP"), QStringLiteral("NIP"), 100);
        DBGrid->AddCol(QStringLiteral("ROLA_NAZWA"), QStringLiteral("Uwagi"), 160);
        // The members of a group are only looked at.
        for (QPushButton* button : {BInsert, BUpdate, BDel}) {
            button->hide();
            button->setEnabled(false);
        }
        for (QLabel* label : {WFShortcutIns, WFShortcutUpd, WFShortcutDel})
            label->hide();
        for (QAction* action : {mDodaj, mPopraw, mUsun}) {
            action->setVisible(false);
            action->setEnabled(false);
        }
    }
    // Its openers show the list through the selection dialog to keep it, not to choose.
    BSelect->hide();
    WFShortcutSel->hide();
    connect(BInsert, &QPushButton::pressed, this, [this] {
        TFGrupaVAT::NextMemberType = MemberType;
        TFGrupaVAT::NextMemberId = PartyId;
    });
    BDel->disconnect(this);
    mUsun->disconnect(this);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClickCzlonkostw(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelClickCzlonkostw(); }); });
}

QString TFGrupaVATB::ModeCaption() const
{
    return Mode == 2 ? QStringLiteral("Lista uczestników grupy VAT")
           : MemberType == u'f' ? QStringLiteral("Lista grup VAT z którymi firma była lub jest powiązana")
                                : QStringLiteral("Lista grup VAT z którymi kontrahent był lub jest powiązany");
}

QString TFGrupaVATB::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                  bool inTransaction)
{
    // Its openers show it through the selection dialog, whose "Wybierz …" caption would hide whose
    // list it is.
    SetCaption(ModeCaption());
    return TFBrowser::SelectRecord(initialKey, command, marked, inTransaction);
}

void TFGrupaVATB::BDelClickCzlonkostw()
{
    if (Mode != 1 || !BDel->isEnabled()) return;
    const QStringList marked = DBGrid->MarkedKeys();
    if (marked.isEmpty() && DBGrid->CurrentRow() < 0) return;
    CheckObjectOperationText(Kind, QStringLiteral(".Usu"), -1);
    if (!MsgBoxYesNo(QStringLiteral("Czy potwierdzasz usunięcie?"))) return;
    // On the opener's command: the delete joins its transaction, which its owner ends.
    TADOConnection& connection =
        Command && Command->Connection() ? *Command->Connection() : *BrowseDataSet->Connection();
    if (marked.isEmpty()) {
        dormo::database::UsunCzlonkostwoGrupyVAT(connection, DBGrid->CurrentKey().toInt());
    } else {
        QList<int> ids;
        for (const QString& key : marked)
            ids << key.toInt();
        dormo::database::UsunZaznaczoneCzlonkostwaGrupyVAT(connection, ids);
        DBGrid->SetMarkedKeys({});
    }
    DBGrid->RefreshIt();
}

namespace {
QPointer<TFGrupaVAT> FGrupaVAT;
}

void RegisterVatGroups()
{
    RegisterBrowser({TFGrupaVATB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFGrupaVATB(owner); });
    RegisterEditorClass<TFGrupaVAT>(QStringLiteral("TFGrupaVAT"), FGrupaVAT);
}

#include "moc_GrupaVATB.cpp"
