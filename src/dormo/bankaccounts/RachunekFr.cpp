#include "dormo/bankaccounts/RachunekFr.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bankaccounts/RachunekWPVAT.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

TRachunekFr::TRachunekFr(QWidget* owner)
    : TFrBrowser(owner, false)
{
    setObjectName(QStringLiteral("RachunekFr"));
    DomyslneButton = new QPushButton(QStringLiteral("Ustaw jako domyślne"), PanelDn);
    DomyslneButton->setObjectName(QStringLiteral("DomyslneButton"));
    DomyslneButton->setFocusPolicy(Qt::ClickFocus);
    if (auto* panel = qobject_cast<QGridLayout*>(PanelDn->layout())) {
        panel->addWidget(new QLabel(QStringLiteral("Ctrl+D"), PanelDn), 0, 3, Qt::AlignCenter);
        panel->addWidget(DomyslneButton, 1, 3);
        panel->setColumnStretch(3, 0);
        panel->setColumnStretch(5, 1);
    }
    TransactionFlag = false;
    connect(BInsert, &QPushButton::clicked, this, [this] { InsertButtonClick(); });
    connect(BUpdate, &QPushButton::clicked, this, [this] { UpdateButtonClick(); });
    connect(BDel, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
    connect(DomyslneButton, &QPushButton::clicked, this, [this] { DomyslneButtonClick(); });
    // Ins, F2 and Del come with the list frame; Ctrl+D is this list's own.
    auto* defaultKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    defaultKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(defaultKey, &QShortcut::activated, DomyslneButton, [this] {
        if (DomyslneButton->isEnabled())
            DomyslneButton->click();
    });
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        RysujKomorkeRachunku(grid, column, text, rect, canvas, KolumnaStatusu, IDRachunkuDomyslnego);
    };
    IDPodmiotu.OnChange = [this] { UstawPrzyciski(); };
    DolaczWykazDoRamki(*this);
    m_hasRows = true;
    UstawPrzyciski();
}

void TRachunekFr::Init(int kind, int ownerId, int defaultId, TADOCommand* command, const QString& nip,
                       const QString& name)
{
    Kind = kind;
    m_ownerId = ownerId;
    IDRachunkuDomyslnego = defaultId;
    Command = command;
    if (command && command->Connection())
        BrowseDataSet->SetConnection(command->Connection());
    IDPodmiotu.SetID(nip);
    NazwaPodmiotu = name;
    QString caption;
    PrzygotujListeRachunkow(kind, DBGrid, BrowseDataSet, caption, KolumnaStatusu, 0, false, TDateTime(),
                            QVariant(ownerId));
    Refresh();
    UstawPrzyciski();
}

TADOConnection* TRachunekFr::Polaczenie() const
{
    if (Command && Command->Connection())
        return Command->Connection();
    return DataM ? DataM->BrowseConnection : nullptr;
}

QString TRachunekFr::WybranyNRB() const
{
    return NRBBiezacegoWiersza(*DBGrid);
}

void TRachunekFr::UstawPrzyciski()
{
    BUpdate->setEnabled(m_hasRows);
    BDel->setEnabled(m_hasRows);
    DomyslneButton->setEnabled(m_hasRows);
    BInsert->setEnabled(true);
    UstawPrzyciskiWykazu(*this);
}

void TRachunekFr::DBGridHaveRows()
{
    m_hasRows = true;
    UstawPrzyciski();
}

void TRachunekFr::DBGridDontHaveRows()
{
    m_hasRows = false;
    if (BUpdate)
        UstawPrzyciski();
}

void TRachunekFr::dodajParametry()
{
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextID"), m_ownerId);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextType"), Kind);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.IDPodmiotu"), IDPodmiotu.GetID());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.NazwaPodmiotu"), NazwaPodmiotu);
}

void TRachunekFr::InsertButtonClick()
{
    dodajParametry();
    BInsertClick();
    UstawPrzyciski();
}

void TRachunekFr::UpdateButtonClick()
{
    dodajParametry();
    BUpdateClick();
    UstawPrzyciski();
}

void TRachunekFr::DeleteButtonClick()
{
    const int id = DBGrid->CurrentKey().toInt();
    BDelClick();
    if (Modified) {
        if (id == IDRachunkuDomyslnego)
            IDRachunkuDomyslnego = 0;
        // No partner keeps pointing at a company account that is gone.
        if (Kind == bankaccounts::KindCompany && Polaczenie())
            Polaczenie()->Exec(QStringLiteral("update KP_UDZIALOWIEC set ID_KONTA_FIRMY_DLA_PIT5 = 0 where "
                                              "ID_KONTA_FIRMY_DLA_PIT5 = :id"),
                               {{QStringLiteral("id"), id}});
    }
    UstawPrzyciski();
}

void TRachunekFr::DomyslneButtonClick()
{
    static const QHash<int, QString> rights{
        {bankaccounts::KindCompany, QStringLiteral("KP.Fm.Edy.RachBank.UstDom")},
        {bankaccounts::KindContractor, QStringLiteral("KP.Fm.KartotFirm.Kontr.RachBank.UstDom")},
        {bankaccounts::KindPartner, QStringLiteral("KP.Ud.Edy.RachBank.UstDom")},
        {bankaccounts::KindOffice, QStringLiteral("KP.KartotOg.US.RachBank.UstDom")},
        {bankaccounts::KindEmployee, QStringLiteral("KP.Fm.Op.Plac.Prac.Edy.RachBank.UstDom")}};
    CheckAccess(rights.value(Kind), true, 0);
    if (!DBGrid->HasRows())
        return;
    IDRachunkuDomyslnego = DBGrid->CurrentKey().toInt();
    DBGrid->viewport()->update();
}

#include "moc_RachunekFr.cpp"
