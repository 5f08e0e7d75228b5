#include "dormo/ledger/Renumeracja.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "database/procedures/LedgerNumbering.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/tools/DataCzas.h"

namespace {

const QString kChangedOrderings = QStringLiteral(
    "Zmieniłeś parametry algorytmu renumeracji.\nDane w obrębie aktualnego roku lub miesiąca (w zależności od "
    "ustawień) zostaną przenumerowane\nwedług innych kryteriów, co może spowodować zmiany kolejności wpisów.\nCzy "
    "dokonać renumeracji?");
const QString kLiftLocks =
    QStringLiteral("\nAby poprawnie dokonać renumeracji usuń blokadę miesięcy i uruchom ponownie renumerację");

QString renumberingDay(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QButtonGroup* radioGroup(QGroupBox* box, const QString& name, const QStringList& items)
{
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setObjectName(name + QString::number(i));
        group->addButton(button, int(i));
        layout->addWidget(button);
    }
    return group;
}

int chosen(const QButtonGroup* group)
{
    return group->checkedId() < 0 ? 1 : group->checkedId() + 1;
}

} // namespace

const QString TFRenumeracja::InsertSql =
    QStringLiteral("insert into KP_DANE_FIRMY (ID, TYP_NUMERACJI_KSIEGA, TYP_NUMERACJI_ZAKUPY, TYP_NUMERACJI_SPRZEDAZ) "
                   "values (:ID, :TYP_NUMERACJI_KSIEGA, :TYP_NUMERACJI_ZAKUPY, :TYP_NUMERACJI_SPRZEDAZ)");
const QString TFRenumeracja::UpdateSql =
    QStringLiteral("update KP_DANE_FIRMY set TYP_NUMERACJI_KSIEGA = :TYP_NUMERACJI_KSIEGA, TYP_NUMERACJI_ZAKUPY = "
                   ":TYP_NUMERACJI_ZAKUPY, TYP_NUMERACJI_SPRZEDAZ = :TYP_NUMERACJI_SPRZEDAZ where ID = :ID");

TFRenumeracja::TFRenumeracja(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRenumeracja"));
    setWindowTitle(QStringLiteral("Renumeracja"));
    LabelName->setText(QStringLiteral("Renumeracja zapisów"));
    auto* columns = new QHBoxLayout(Client);

    auto* sorting = new QGroupBox(QStringLiteral(" Sposób sortowania w przypadku zapisów z tego samego dnia "), Client);
    sorting->setObjectName(QStringLiteral("gbSortowanie"));
    auto* left = new QVBoxLayout(sorting);
    gbKsiega = new QGroupBox(QStringLiteral(" KPiR / Ewidencja Przychodów / Ewidencja PiR "), sorting);
    GKsiega = radioGroup(gbKsiega, QStringLiteral("GKsiega"),
                         {QStringLiteral("Numer dokumentu"), QStringLiteral("Kolejność wprowadzania"),
                          QStringLiteral("Najpierw sprzedaż wg nr. dok., potem zakupy wg. kol. wprow.")});
    gbRejestryZakupu = new QGroupBox(QStringLiteral(" Rejestry zakupu "), sorting);
    GRejestryZakupu = radioGroup(gbRejestryZakupu, QStringLiteral("GRejestryZakupu"),
                                 {QStringLiteral("Numer dokumentu"), QStringLiteral("Kolejność wprowadzania")});
    gbRejestrySprzedazy = new QGroupBox(QStringLiteral(" Rejestry sprzedaży "), sorting);
    GRejestrySprzedazy = radioGroup(gbRejestrySprzedazy, QStringLiteral("GRejestrySprzedazy"),
                                    {QStringLiteral("Numer dokumentu"), QStringLiteral("Kolejność wprowadzania")});
    LUwaga2025 = new QLabel(QStringLiteral("Od roku 2025 renumeracja dokumentów w księdze i ewidencji ryczałtowej "
                                           "odbywa się automatycznie podczas tworzenia zapisów księgi i ryczałtu za "
                                           "wskazany okres"),
                            sorting);
    LUwaga2025->setObjectName(QStringLiteral("LUwaga2025"));
    LUwaga2025->setWordWrap(true);
    for (QWidget* w : std::initializer_list<QWidget*>{gbKsiega, gbRejestryZakupu, gbRejestrySprzedazy, LUwaga2025})
        left->addWidget(w);
    left->addStretch();

    auto* range = new QGroupBox(QStringLiteral(" Zakres ewidencji "), Client);
    range->setObjectName(QStringLiteral("gbZakres"));
    auto* right = new QVBoxLayout(range);
    CKsiega = new QCheckBox(QStringLiteral("Księga PiR"), range);
    CKsiega->setObjectName(QStringLiteral("CKsiega"));
    BZaznacz = new QPushButton(QStringLiteral("Zaznacz wszystko"), range);
    BZaznacz->setObjectName(QStringLiteral("BZaznacz"));
    gbRejestry = new QGroupBox(QStringLiteral(" Rejestry "), range);
    gbRejestry->setObjectName(QStringLiteral("gbRejestry"));
    SRejestry = new QScrollArea(gbRejestry);
    SRejestry->setObjectName(QStringLiteral("SRejestry"));
    SRejestry->setWidgetResizable(true);
    auto* boxes = new QWidget(SRejestry);
    m_registerLayout = new QVBoxLayout(boxes);
    m_registerLayout->setSpacing(2);
    LUwaga2014 = new QLabel(QStringLiteral("Uwaga \r\n\r\nPocząwszy od 2014 roku numeracja zapisów w rejestrach odbywa "
                                           "się automatycznie podczas tworzenia raportu z rejestru za bieżący okres"),
                            boxes);
    LUwaga2014->setObjectName(QStringLiteral("LUwaga2014"));
    LUwaga2014->setWordWrap(true);
    LUwaga2014->setAlignment(Qt::AlignCenter);
    m_registerLayout->addWidget(LUwaga2014);
    m_registerLayout->addStretch();
    SRejestry->setWidget(boxes);
    (new QVBoxLayout(gbRejestry))->addWidget(SRejestry);
    auto* top = new QHBoxLayout;
    top->addWidget(CKsiega);
    top->addStretch();
    top->addWidget(BZaznacz);
    right->addLayout(top);
    right->addWidget(gbRejestry, 1);

    columns->addWidget(sorting);
    columns->addWidget(range, 1);

    InsertCommand->SetCommandText(InsertSql);
    UpdateCommand->SetCommandText(UpdateSql);
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
    connect(BZaznacz, &QPushButton::clicked, this, [this] { RunHandler([this] { BZaznaczClick(); }); });
    resize(820, 460);
}

int TFRenumeracja::TypNumeracjiKsiega() const
{
    return chosen(GKsiega);
}

int TFRenumeracja::TypNumeracjiZakupy() const
{
    return chosen(GRejestryZakupu);
}

int TFRenumeracja::TypNumeracjiSprzedaz() const
{
    return chosen(GRejestrySprzedazy);
}

void TFRenumeracja::showOrderings(int ksiega, int zakupy, int sprzedaz)
{
    // A stored 0 (or anything out of range) reads as 1.
    const auto valid = [](int value, int most) { return value >= 1 && value <= most ? value : 1; };
    m_loaded[0] = valid(ksiega, 3);
    m_loaded[1] = valid(zakupy, 2);
    m_loaded[2] = valid(sprzedaz, 2);
    GKsiega->button(m_loaded[0] - 1)->setChecked(true);
    GRejestryZakupu->button(m_loaded[1] - 1)->setChecked(true);
    GRejestrySprzedazy->button(m_loaded[2] - 1)->setChecked(true);
}

void TFRenumeracja::PrepareForm(bool /*prepare*/)
{
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->Fields(0)->AsInteger());
        showOrderings(RowData->FieldByName(QStringLiteral("TYP_NUMERACJI_KSIEGA"))->AsInteger(),
                      RowData->FieldByName(QStringLiteral("TYP_NUMERACJI_ZAKUPY"))->AsInteger(),
                      RowData->FieldByName(QStringLiteral("TYP_NUMERACJI_SPRZEDAZ"))->AsInteger());
    } else {
        showOrderings(1, 1, 1);
    }
    LName->clear();
    switch (TAktualnaFirma::IdRodzaju) {
    case 2: CKsiega->setText(QStringLiteral("Ewidencja PiR")); break;
    case 3: CKsiega->setText(QStringLiteral("Ewidencja Przychodów")); break;
    default: CKsiega->setText(QStringLiteral("Księga PiR")); break;
    }
    CKsiega->setChecked(false);
    rebuildRegisterBoxes();
}

void TFRenumeracja::rebuildRegisterBoxes()
{
    for (const Rejestr& r : m_rejestry)
        delete r.Box;
    m_rejestry.clear();
    // From 2014 the registers are numbered when their period's report is made.
    const bool before2014 = MiesiacAktualny.Rok < 2014;
    BZaznacz->setVisible(before2014);
    LUwaga2014->setVisible(!before2014);
    if (!before2014)
        return;
    auto rows = Connection()->Query(
        QStringLiteral("select ID, WARIANT_VAT7, NAZWA from KP_REJESTR_VAT where ID_FIRMY = :firma order by NAZWA, ID"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    QWidget* parent = m_registerLayout->parentWidget();
    for (; rows && !rows->AtEnd(); rows->Next()) {
        Rejestr r;
        r.Id = rows->Value(0).toInt();
        r.WariantVAT7 = rows->Value(1).toInt();
        r.Box = new QCheckBox(rows->Value(2).toString(), parent);
        r.Box->setObjectName(QStringLiteral("CRejestr") + QString::number(r.Id));
        m_registerLayout->insertWidget(m_registerLayout->count() - 1, r.Box);
        m_rejestry.append(r);
    }
}

void TFRenumeracja::BZaznaczClick()
{
    CKsiega->setChecked(true);
    for (const Rejestr& r : m_rejestry)
        r.Box->setChecked(true);
}

void TFRenumeracja::BOKClick()
{
    const bool changed = TypNumeracjiKsiega() != m_loaded[0] || TypNumeracjiZakupy() != m_loaded[1] ||
                         TypNumeracjiSprzedaz() != m_loaded[2];
    if (changed && MsgBox(kChangedOrderings, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        SetModalResult(mrNone);
}

void TFRenumeracja::FormClose(TCloseAction& /*action*/)
{
    // Closing without OK saves nothing and asks nothing: the dialog's only data are its choices.
}

void TFRenumeracja::ApplyChanges(TParameters* parameters)
{
    // The save's transaction (a savepoint of the caller's) holds the renumbering too: a step that
    // fails undoes the steps before it and the orderings with them.
    renumber();
    parameters->ParamByName(QStringLiteral("ID"))->Value = TAktualnaFirma::ID;
    parameters->ParamByName(QStringLiteral("TYP_NUMERACJI_KSIEGA"))->Value = TypNumeracjiKsiega();
    parameters->ParamByName(QStringLiteral("TYP_NUMERACJI_ZAKUPY"))->Value = TypNumeracjiZakupy();
    parameters->ParamByName(QStringLiteral("TYP_NUMERACJI_SPRZEDAZ"))->Value = TypNumeracjiSprzedaz();
    SetObjectID(TAktualnaFirma::ID);
}

void TFRenumeracja::renumber()
{
    // Register boxes exist only before 2014.
    QList<const Rejestr*> ticked;
    for (const Rejestr& r : m_rejestry)
        if (r.Box->isChecked())
            ticked << &r;
    const int steps = (CKsiega->isChecked() ? 1 : 0) + int(ticked.size());
    if (steps == 0)
        return;
    TADOConnection& connection = *Connection();
    const int company = TAktualnaFirma::ID;
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    QDate from(year, month, 1);
    TProgressWindow progress(true, QStringLiteral("Proszę czekać..."), steps);
    progress.SetLines(QStringLiteral("Trwa renumeracja"), QString());

    if (CKsiega->isChecked()) {
        progress.StepText(QStringLiteral("[ KSIĘGA ]"));
        connection.ExecProc(QStringLiteral("KP_RenumerujZapisy"), {company, 0, renumberingDay(from), TypNumeracjiKsiega()});
        // Per month a duplicate cannot outlive the run: only a yearly numbering is examined.
        if (dormo::database::LedgerNumberingModeOfYear(connection, company, year) == 2 &&
            dormo::database::DuplicateLedgerNumber(connection, company, year))
            MsgBoxAlert(QStringLiteral("Renumeracja spowodowała zdublowanie numerów zapisów w księdze.") + kLiftLocks);
    }

    const bool quarterly = TAktualnaFirma::KwartalnyVAT == 1;
    if (quarterly)
        from = TDataCzas::KwartalVATStart(year, month).Date();
    for (const Rejestr* r : ticked) {
        progress.StepText(QStringLiteral("Rejestr ") + r->Box->text());
        const int ordering = r->WariantVAT7 == 1 ? TypNumeracjiSprzedaz() : TypNumeracjiZakupy();
        connection.ExecProc(QStringLiteral("KP_RenumerujZapisy"), {company, r->Id, renumberingDay(from), ordering});
        auto row = connection.Query(QStringLiteral("select TRYB_NUMERACJI, WARIANT_VAT7 from KP_REJESTR_VAT where ID = :id"),
                                    {{QStringLiteral("id"), r->Id}});
        const int mode = row && !row->AtEnd() ? row->Value(0).toInt() : 0;
        const int variant = row && !row->AtEnd() ? row->Value(1).toInt() : 0;
        row.reset();
        QDate first;
        QDate last;
        if (mode == 2) {
            first = QDate(year, 1, 1);
            last = QDate(year, 12, 31);
        } else if (quarterly) {
            first = TDataCzas::KwartalVATStart(year, month).Date();
            last = TDataCzas::NextKwartalStart(year, month).Date().addDays(-1);
        } else {
            continue;
        }
        const bool byVatDate = variant == 1 || variant == 4 || variant == 5;
        if (dormo::database::DuplicateRegisterNumber(connection, company, r->Id, byVatDate, first, last))
            MsgBoxAlert(QStringLiteral("Renumeracja spowodowała zdublowanie numerów zapisów w rejestrze VAT ") +
                        r->Box->text() + kLiftLocks);
    }
    if (DataM)
        DataM->RefreshBrowsers(true, TKindSet{8, 83, 102, 112});
}

namespace {
QPointer<TFRenumeracja> FRenumeracja;
} // namespace

void RegisterRenumbering()
{
    RegisterEditorClass<TFRenumeracja>(QStringLiteral("TFRenumeracja"), FRenumeracja);
}

#include "moc_Renumeracja.cpp"
