#include "dormo/companies/ParametryDzialalnosci.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/companies/CompanyFormRules.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrInfoBox.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

namespace {

QCheckBox* parametryDzialalnosciBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TFParametryDzialalnosci::TFParametryDzialalnosci(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FParametryDzialalnosci"));
    setWindowTitle(QStringLiteral("Rodzaj ewidencji"));
    m_companyId = GetParameter(QStringLiteral("IDFirmy")).toInt();

    auto* layout = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(2000, NajwyzszyRokHistorii());
    form->addRow(QStringLiteral("Rok"), ERok);
    CRodzajDzialalnosci = new QComboBox(Client);
    CRodzajDzialalnosci->setObjectName(QStringLiteral("CRodzajDzialalnosci"));
    CRodzajDzialalnosci->addItems(
        {QStringLiteral("Księga przychodów i rozchodów"), QStringLiteral("Najem"), QStringLiteral("Ryczałt")});
    form->addRow(QStringLiteral("Rodzaj działalności"), CRodzajDzialalnosci);
    layout->addLayout(form);

    pcParametryDodatkowe = new QStackedWidget(Client);
    pcParametryDodatkowe->setObjectName(QStringLiteral("pcParametryDodatkowe"));
    auto* tb0 = new QWidget(pcParametryDodatkowe);
    tb0->setObjectName(QStringLiteral("tb0"));
    auto* tb1 = new QWidget(pcParametryDodatkowe);
    tb1->setObjectName(QStringLiteral("tb1"));
    auto* tb2 = new QWidget(pcParametryDodatkowe);
    tb2->setObjectName(QStringLiteral("tb2"));
    pcParametryDodatkowe->addWidget(tb0);
    pcParametryDodatkowe->addWidget(tb1);
    pcParametryDodatkowe->addWidget(tb2);
    layout->addWidget(pcParametryDodatkowe);

    auto* ledger = new QVBoxLayout(tb0);
    cbPITKasowyX = parametryDzialalnosciBox(tb0, "cbPITKasowyX", QStringLiteral("PIT kasowy"));
    ledger->addWidget(cbPITKasowyX);
    pnPITKasowy = new QWidget(tb0);
    pnPITKasowy->setObjectName(QStringLiteral("pnPITKasowy"));
    auto* notice = new QVBoxLayout(pnPITKasowy);
    notice->setContentsMargins(0, 0, 0, 0);
    InfoBoxFr2 = new TInfoBoxFr(pnPITKasowy);
    InfoBoxFr2->setObjectName(QStringLiteral("InfoBoxFr2"));
    InfoBoxFr2->SetMessage(
        QStringLiteral("Uwaga!"),
        QStringLiteral("Przed zaznaczeniem opcji \"PIT kasowy\" należy zweryfikować czy firma spełnia kryteria "
                       "stosowania tego sposobu ewidencji przychodów. Można to sprawdzić uruchamiając z głównego menu "
                       "programu: Zakładka: Firma | Polecenie: PIT kasowy - kryteria. Po weryfikacji dla wybranego "
                       "roku, na niniejszej formatce należy zaznaczyć opcję \"PIT kasowy\" i ją zapisać."));
    InfoBoxFr2->setMinimumHeight(110);
    notice->addWidget(InfoBoxFr2);
    ledger->addWidget(pnPITKasowy);
    ledger->addStretch();

    auto* flat = new QVBoxLayout(tb2);
    cbNajemRyczalt = parametryDzialalnosciBox(tb2, "cbNajemRyczalt", QStringLiteral("Najem w formie ryczałtu"));
    cbPodwojnyLimit = parametryDzialalnosciBox(
        tb2, "cbPodwojnyLimit", QStringLiteral("Podwójny limit kwoty opodatkowanej stawką 8.5% dla małżonków"));
    cbRC_XS = parametryDzialalnosciBox(tb2, "cbRC_XS",
                                       QStringLiteral("Zmień sposób opod. od lipca do grudnia '22 na zasady ogólne"));
    cbPITKasowyRC = parametryDzialalnosciBox(tb2, "cbPITKasowyRC", QStringLiteral("PIT kasowy"));
    InfoBoxFr1 = new TInfoBoxFr(tb2);
    InfoBoxFr1->setObjectName(QStringLiteral("InfoBoxFr1"));
    InfoBoxFr1->setMinimumHeight(110);
    InfoBoxFr1->SetMessage(
        QStringLiteral("Uwaga!"),
        QStringLiteral("Przed zaznaczeniem opcji \"PIT kasowy\" należy zweryfikować czy firma spełnia kryteria "
                       "stosowania tego sposobu ewidencji przychodów i rozchodów. Można to sprawdzić uruchamiając z "
                       "głównego menu programu: Zakładka: Firma | Polecenie: PIT kasowy - kryteria. Po weryfikacji dla "
                       "wybranego roku, na niniejszej formatce należy zaznaczyć opcję \"PIT kasowy\" i ją zapisać."));
    for (QWidget* w : std::initializer_list<QWidget*>{cbNajemRyczalt, cbPodwojnyLimit, cbRC_XS, cbPITKasowyRC, InfoBoxFr1})
        flat->addWidget(w);
    flat->addStretch();
    // Before any year is in the edit the notice panel follows the earliest year the edit takes.
    pnPITKasowy->setVisible(::CzyPITKasowyDozwolony(ERok->minimum(), 0));

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();

    connect(ERok, &QSpinBox::valueChanged, this, [this] { RunHandler([this] { ERokChange(); }); });
    connect(CRodzajDzialalnosci, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { CRodzajDzialalnosciChange(); }); });
    for (QCheckBox* box : {cbNajemRyczalt, cbPITKasowyX, cbPITKasowyRC})
        connect(box, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbNajemRyczaltClick(); }); });
}

bool TFParametryDzialalnosci::CzyPITKasowyDozwolony() const
{
    return ::CzyPITKasowyDozwolony(ERok->value(), CRodzajDzialalnosci->currentIndex());
}

bool TFParametryDzialalnosci::CzyRC_XSDozwolone() const
{
    return ::CzyRC_XSDozwolone(ERok->value(), CRodzajDzialalnosci->currentIndex(), cbNajemRyczalt->isChecked());
}

void TFParametryDzialalnosci::ERokChange()
{
    const bool rcxs = CzyRC_XSDozwolone();
    cbRC_XS->setEnabled(rcxs);
    if (!rcxs)
        cbRC_XS->setChecked(false);
    const bool pit = CzyPITKasowyDozwolony();
    for (QCheckBox* box : {cbPITKasowyX, cbPITKasowyRC}) {
        box->setEnabled(pit);
        if (!pit)
            box->setChecked(false);
    }
    LName->setText(QStringLiteral("Rok ") + QString::number(ERok->value()));
    const bool shown = ERok->value() >= MinYearPITKasowy();
    for (QWidget* w : std::initializer_list<QWidget*>{cbPITKasowyX, InfoBoxFr2, cbPITKasowyRC, InfoBoxFr1})
        w->setVisible(shown);
}

void TFParametryDzialalnosci::CRodzajDzialalnosciChange()
{
    const int index = CRodzajDzialalnosci->currentIndex();
    if (index >= 0)
        pcParametryDodatkowe->setCurrentIndex(index);
    cbPodwojnyLimit->setEnabled(cbNajemRyczalt->isChecked() && index == 2);
    cbRC_XS->setEnabled(CzyRC_XSDozwolone());
}

void TFParametryDzialalnosci::cbNajemRyczaltClick()
{
    const bool rcxs = CzyRC_XSDozwolone();
    cbRC_XS->setEnabled(rcxs);
    if (!rcxs)
        cbRC_XS->setChecked(false);
    const bool limit = cbNajemRyczalt->isChecked();
    cbPodwojnyLimit->setEnabled(limit);
    if (!limit)
        cbPodwojnyLimit->setChecked(false);
}

void TFParametryDzialalnosci::PrepareForm(bool /*prepare*/)
{
    m_loadedRC_XS = false;
    if (Mode == 1) {
        const int year = MiesiacAktualny.Rok != 0 ? int(MiesiacAktualny.Rok)
                                                  : GetParameter(QStringLiteral("RokAktualny")).toInt();
        ERok->setValue(year);
        CRodzajDzialalnosci->setCurrentIndex(0);
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        ERok->setValue(RowData->FieldByName(QStringLiteral("Rok"))->AsInteger());
        const int kind = RowData->FieldByName(QStringLiteral("KP_ID_Rodzaju"))->AsInteger();
        CRodzajDzialalnosci->setCurrentIndex(kind - 1);
        CRodzajDzialalnosciChange();
        cbNajemRyczalt->setChecked(RowData->FieldByName(QStringLiteral("KP_RYCZALT_JAKO_NAJEM"))->AsInteger() != 0);
        cbPodwojnyLimit->setChecked(RowData->FieldByName(QStringLiteral("PodwojnyLimit85"))->AsInteger() != 0);
        const bool pit = RowData->FieldByName(QStringLiteral("PITKasowy"))->AsInteger() != 0;
        if (kind == 1)
            cbPITKasowyX->setChecked(pit);
        else if (kind == 3)
            cbPITKasowyRC->setChecked(pit);
        cbRC_XS->setEnabled(CzyRC_XSDozwolone());
        m_loadedRC_XS = RowData->FieldByName(QStringLiteral("RC_XS"))->AsInteger() != 0;
        cbRC_XS->setChecked(m_loadedRC_XS);
        cbPodwojnyLimit->setEnabled(cbNajemRyczalt->isChecked() && kind == 3);
    }
    ERokChange();
    CRodzajDzialalnosciChange();
}

void TFParametryDzialalnosci::BOKClick()
{
    try {
        // A year has one row: also an edit may not move a row onto a year already defined.
        const QVariant taken = Connection()->Scalar(
            QStringLiteral("select 1 from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :firma and Rok = :rok and ID <> :id"),
            {{QStringLiteral("firma"), m_companyId},
             {QStringLiteral("rok"), ERok->value()},
             {QStringLiteral("id"), Mode == 1 ? -1 : GetObjectID()}});
        if (!taken.isNull())
            throw EQuenta(QStringLiteral("Rodzaj działalności w tym roku został już określony"));
        // The question about flat-rate entries of the second half of 2022 needs the ledger entries,
        // which come with the ledger.
        if (cbRC_XS->isChecked() != m_loadedRC_XS)
            MsgBox(QStringLiteral("W związku ze zmianą sposobu opodatkowania na drugą połowę 2022 roku analogiczną "
                                  "operację należy OBOWIĄZKOWO i SAMODZIELNIE\nprzeprowadzić w w danych udziałowców, "
                                  "będących wspólnikami ten firmy w roku 2022."),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFParametryDzialalnosci::ApplyChanges(TParameters* parameters)
{
    const int index = CRodzajDzialalnosci->currentIndex();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ParId"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("parIDFirmy"))->Value = m_companyId;
    parameters->ParamByName(QStringLiteral("parRok"))->Value = ERok->value();
    parameters->ParamByName(QStringLiteral("parKP_ID_Rodzaju"))->Value = index + 1;
    const bool rental = cbNajemRyczalt->isChecked() && index == 2;
    parameters->ParamByName(QStringLiteral("parKP_RYCZALT_JAKO_NAJEM"))->Value = rental ? 1 : 0;
    parameters->ParamByName(QStringLiteral("parRC_XS"))->Value = cbRC_XS->isChecked() && CzyRC_XSDozwolone() ? 1 : 0;
    // The doubled limit belongs to rental taxed at the flat rate only.
    parameters->ParamByName(QStringLiteral("parPodwojnyLimit85"))->Value = cbPodwojnyLimit->isChecked() && rental ? 1 : 0;
    bool pit = false;
    if (index == 0)
        pit = cbPITKasowyX->isChecked() && CzyPITKasowyDozwolony();
    else if (index == 2)
        pit = cbPITKasowyRC->isChecked() && CzyPITKasowyDozwolony();
    parameters->ParamByName(QStringLiteral("parPITKasowy"))->Value = pit ? 1 : 0;
}

#include "moc_ParametryDzialalnosci.cpp"
