#include "dormo/flattax/PITKasowyKryteria.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/framework/YesNoIconFr.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/Lumira.h"

namespace {

QString yearText(int year)
{
    return QString::number(year);
}

void information(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

} // namespace

QList<int> KP_F_ListaUdzialowcow(TADOConnection& connection, int companyId, const QDate& day)
{
    return KP_UdzialowcyFirmy(connection, companyId, day);
}

// ---- list --------------------------------------------------------------------------------------

TFPITKasowyKryteriaB::TFPITKasowyKryteriaB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FPITKasowyKryteriaB"));
    setWindowTitle(QStringLiteral("PIT kasowy - kryteria"));
    LBig->setText(QStringLiteral("PIT kasowy - kryteria"));
    BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, ID_FIRMY, Rok, Przychody_Udzialowca_WPoprz_Roku_WPLN, ID_UDZIALOWCA_W_BR, ID_UDZIALOWCA_W_PoprzRoku, "
        "Kryterium, KryteriumWymuszone from KP_PIT_KASOWY_KRYTERIA");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("Rok");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("Rok"), QStringLiteral("Rok"), 150, dormo::db::ColumnKind::Integer);
    DBGrid->AddCol(QStringLiteral("Kryterium"), QStringLiteral("Kryterium"), 80, dormo::db::ColumnKind::Boolean);
}

// ---- edit form ---------------------------------------------------------------------------------

TFPITKasowyKryteria::TFPITKasowyKryteria(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPITKasowyKryteria"));
    setWindowTitle(QStringLiteral("PIT kasowy - kryteria"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_PIT_KASOWY_KRYTERIA ( ID_FIRMY, Rok, Przychody_Udzialowca_WPoprz_Roku_WPLN, ID_UDZIALOWCA_W_BR, "
        "ID_UDZIALOWCA_W_PoprzRoku, Kryterium) values (:ID_FIRMY, :Rok, :Przychody_Udzialowca_WPoprz_Roku_WPLN, "
        ":ID_UDZIALOWCA_W_BR, :ID_UDZIALOWCA_W_PoprzRoku, :Kryterium)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_PIT_KASOWY_KRYTERIA set ID_FIRMY = :ID_FIRMY, Rok = :Rok, Przychody_Udzialowca_WPoprz_Roku_WPLN = "
        ":Przychody_Udzialowca_WPoprz_Roku_WPLN, ID_UDZIALOWCA_W_BR = :ID_UDZIALOWCA_W_BR, ID_UDZIALOWCA_W_PoprzRoku = "
        ":ID_UDZIALOWCA_W_PoprzRoku, Kryterium = :Kryterium where ID = :ID"));

    auto* v = new QVBoxLayout(Client);
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    top->addWidget(new QLabel(QStringLiteral("Rok"), Client));
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(MinRok, MaxRok);
    top->addWidget(ERok);
    sbPobierzDaneZBazy = new QToolButton(Client);
    sbPobierzDaneZBazy->setObjectName(QStringLiteral("sbPobierzDaneZBazy"));
    sbPobierzDaneZBazy->setText(QStringLiteral("       Pobierz z bazy danych dane, które są dostępne"));
    sbPobierzDaneZBazy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(sbPobierzDaneZBazy);
    top->addStretch();

    auto* criteria = new QGroupBox(QStringLiteral("Kryteria"), Client);
    criteria->setObjectName(QStringLiteral("gbKryteria"));
    v->addWidget(criteria);
    auto* g = new QGridLayout(criteria);
    g->addWidget(new QLabel(QStringLiteral("Spełnione"), criteria), 0, 2);
    const auto label = [criteria](const char* name) {
        auto* l = new QLabel(criteria);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto picker = [this, criteria](const char* name) {
        auto* p = new TFPoleWskazania(criteria);
        p->setObjectName(QString::fromLatin1(name));
        p->Init(QStringLiteral("select ID, NAZWISKO || ' ' || IMIE_1 from KP_UDZIALOWIEC where ID = "), 1, false,
                [this](QObject*) {
                    if (!m_loading)
                        RunHandler([this] { SprawdzKryteria(); });
                },
                QStringLiteral("nie wskazano"), QStringLiteral("0"));
        return p;
    };
    lbUdzialowiecWRokuN_1 = label("lbUdzialowiecWRokuN_1");
    pwUdzialowiecWRokuN_1 = picker("pwUdzialowiecWRokuN_1");
    lbUdzialowiecWRokuN = label("lbUdzialowiecWRokuN");
    pwUdzialowiecWRokuN = picker("pwUdzialowiecWRokuN");
    frYesNoUdzialowcy = new TFrYesNoIcon(criteria);
    frYesNoUdzialowcy->setObjectName(QStringLiteral("frYesNoUdzialowcy"));
    g->addWidget(lbUdzialowiecWRokuN_1, 1, 0);
    g->addWidget(pwUdzialowiecWRokuN_1, 1, 1);
    g->addWidget(lbUdzialowiecWRokuN, 2, 0);
    g->addWidget(pwUdzialowiecWRokuN, 2, 1);
    g->addWidget(frYesNoUdzialowcy, 1, 2, 2, 1);
    lbPrzychodyUdzialowcaWRoku_1 = label("lbPrzychodyUdzialowcaWRoku_1");
    edPrzychodyUdzialowcaWPLN = new TPBNumEdit(criteria);
    edPrzychodyUdzialowcaWPLN->setObjectName(QStringLiteral("edPrzychodyUdzialowcaWPLN"));
    edPrzychodyUdzialowcaWPLN->SetDecimals(2);
    auto* amount = new QHBoxLayout;
    amount->addWidget(edPrzychodyUdzialowcaWPLN);
    amount->addWidget(new QLabel(QStringLiteral("zł"), criteria));
    frYesNoDochodWLatach = new TFrYesNoIcon(criteria);
    frYesNoDochodWLatach->setObjectName(QStringLiteral("frYesNoDochodWLatach"));
    g->addWidget(lbPrzychodyUdzialowcaWRoku_1, 3, 0);
    g->addLayout(amount, 3, 1);
    g->addWidget(frYesNoDochodWLatach, 3, 2);

    cbPITKasowySpelnione = new QCheckBox(Client);
    cbPITKasowySpelnione->setObjectName(QStringLiteral("cbPITKasowySpelnione"));
    QFont bold = cbPITKasowySpelnione->font();
    bold.setBold(true);
    cbPITKasowySpelnione->setFont(bold);
    v->addWidget(cbPITKasowySpelnione);
    InfoBoxFr1 = new TInfoBoxFr(Client);
    InfoBoxFr1->setObjectName(QStringLiteral("InfoBoxFr1"));
    InfoBoxFr1->SetMessage(
        QStringLiteral("Uwaga!"),
        QStringLiteral("Jeżeli program ma uruchomić w wybranym roku obrotowym kasowy PIT, należy w \"Danych firmy\", w "
                       "sekcji \"Ewidencje księgowe | Rodzaj działalności\", dla wybranego roku zaznaczyć opcję \"PIT "
                       "kasowy\""));
    v->addWidget(InfoBoxFr1);

    connect(sbPobierzDaneZBazy, &QToolButton::clicked, this, [this] { RunHandler([this] { sbPobierzDaneZBazyClick(); }); });

    // The year the business started (none: before every year the form allows).
    m_companyId = TAktualnaFirma::ID;
    const QVariant start = connection().Scalar(QStringLiteral("select KP_DATA_ROZP_DZIAL from FIRMA where ID_FIRMY = :id"),
                                               {{QStringLiteral("id"), m_companyId}});
    const QString startText = start.toString();
    m_startYear = startText.size() >= 4 && startText.left(4).toInt() > 1900 ? startText.left(4).toInt() : 0;
}

TADOConnection& TFPITKasowyKryteria::connection() const
{
    return Connection() ? *Connection() : *DataM->EditConnection;
}

double TFPITKasowyKryteria::LimitPrzychodu() const
{
    return ERok->value() <= 2025 ? 1000000.00 : 2000000.00;
}

void TFPITKasowyKryteria::przychodNieznany()
{
    // An empty text that is no typing: OK does not take it for a typed 0.
    const bool loading = std::exchange(m_loading, true);
    edPrzychodyUdzialowcaWPLN->SetValue(0.0);
    edPrzychodyUdzialowcaWPLN->setText(QString());
    m_loading = loading;
}

bool TFPITKasowyKryteria::przychodZnany() const
{
    return !edPrzychodyUdzialowcaWPLN->text().trimmed().isEmpty();
}

void TFPITKasowyKryteria::ustawOpisy()
{
    const int year = ERok->value();
    lbPrzychodyUdzialowcaWRoku_1->setText(QStringLiteral("Przychody udziałowca w roku ") + yearText(year - 1));
    cbPITKasowySpelnione->setText(QStringLiteral("Kryteria stosowania PIT kasowego w roku ") + yearText(year) +
                                  QStringLiteral(" spełnione"));
    lbUdzialowiecWRokuN_1->setText(QStringLiteral("Udziałowiec w roku ") + yearText(year - 1));
    lbUdzialowiecWRokuN->setText(QStringLiteral("Udziałowiec w roku ") + yearText(year));
}

void TFPITKasowyKryteria::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    ERok->setFocus();
    if (Mode == 1) {
        const int first = TLumira::MinYearPITKasowy;
        ERok->setMinimum(std::max(first, m_startYear));
        ERok->setValue(std::max({first, int(MiesiacAktualny.Rok), m_startYear}));
        // Unknown until typed or read from a declaration.
        przychodNieznany();
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        const dormo::db::Recordset row = connection().Query(
            QStringLiteral("select ID_FIRMY, Rok, ID_UDZIALOWCA_W_BR, ID_UDZIALOWCA_W_PoprzRoku, "
                           "Przychody_Udzialowca_WPoprz_Roku_WPLN, Kryterium from KP_PIT_KASOWY_KRYTERIA where ID = :id"),
            {{QStringLiteral("id"), GetObjectID()}});
        if (!row || row->AtEnd())
            throw EQuenta(QStringLiteral("Ten rekord został skasowany!"));
        m_companyId = row->Value(0).toInt();
        ERok->setValue(row->Value(1).toInt());
        const auto id = [](const QVariant& value) {
            return value.isNull() || value.toInt() == 0 ? QStringLiteral("0") : QString::number(value.toInt());
        };
        pwUdzialowiecWRokuN->SetId(id(row->Value(2)));
        pwUdzialowiecWRokuN_1->SetId(id(row->Value(3)));
        if (row->Value(4).isNull())
            przychodNieznany();
        else
            edPrzychodyUdzialowcaWPLN->SetValue(row->Value(4).toDouble());
        cbPITKasowySpelnione->setChecked(row->Value(5).toInt() != 0);
    }
    ustawOpisy();
    m_loading = false;
    // Only now: setting the year and loading the record is no change of the year.
    if (!m_connected) {
        m_connected = true;
        connect(ERok, &QSpinBox::valueChanged, this, [this] { RunHandler([this] { ERokChange(); }); });
        // Every text it shows: a value set, taken from what was typed, or none (unknown).
        connect(edPrzychodyUdzialowcaWPLN, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                RunHandler([this] { edPrzychodyUdzialowcaWPLNChange(); });
        });
    }
    SprawdzKryteria();
}

void TFPITKasowyKryteria::ERokChange()
{
    const int year = ERok->value();
    if (year < TLumira::MinYearPITKasowy || year < MinRok || year > MaxRok)
        return;
    ustawOpisy();
    m_loading = true;
    pwUdzialowiecWRokuN_1->ClearId();
    pwUdzialowiecWRokuN->ClearId();
    przychodNieznany();
    m_loading = false;
    SprawdzKryteria();
}

void TFPITKasowyKryteria::edPrzychodyUdzialowcaWPLNChange()
{
    SprawdzKryteria();
}

void TFPITKasowyKryteria::SprawdzKryteria()
{
    const int year = ERok->value();
    const bool previous = pwUdzialowiecWRokuN_1->IsIdChosen();
    const bool current = pwUdzialowiecWRokuN->IsIdChosen();
    const bool partners = (previous && current && pwUdzialowiecWRokuN_1->Id() == pwUdzialowiecWRokuN->Id()) ||
                          (current && year == m_startYear);
    frYesNoUdzialowcy->SetChecked(partners);
    // Compared in whole grosze; a revenue not known yet meets nothing.
    const bool revenue = przychodZnany() && std::llround(edPrzychodyUdzialowcaWPLN->Value() * 100.0) <=
                                                std::llround(LimitPrzychodu() * 100.0);
    frYesNoDochodWLatach->SetChecked(revenue);
    cbPITKasowySpelnione->setChecked(partners && revenue);
}

bool TFPITKasowyKryteria::pobierzUdzialowca(int year, TFPoleWskazania* picker)
{
    const QList<int> partners = KP_F_ListaUdzialowcow(connection(), m_companyId, QDate(year, 1, 1));
    if (partners.isEmpty()) {
        information(QStringLiteral("Brak udziałowców w roku ") + yearText(year));
        picker->ClearId();
        return true;
    }
    if (partners.size() > 1) {
        information(QStringLiteral("W roku ") + yearText(year) + QStringLiteral(" firma ma ") +
                    QString::number(partners.size()) +
                    QStringLiteral(" udziałowców, co wyklucza stosowanie metody kasowej"));
        picker->ClearId();
        return false;
    }
    picker->SetId(QString::number(partners.first()));
    return true;
}

void TFPITKasowyKryteria::sbPobierzDaneZBazyClick()
{
    const int year = ERok->value();
    const int started = m_startYear > 0 ? m_startYear : 0;
    if (started <= year - 1 && !pobierzUdzialowca(year - 1, pwUdzialowiecWRokuN_1))
        return;
    if (year >= started && !pobierzUdzialowca(year, pwUdzialowiecWRokuN))
        return;
    if (!pwUdzialowiecWRokuN->IsIdChosen())
        return;
    // The partner's yearly return of the year before, the highest type first; else the return whose
    // period ends in December of that year (its last day, or its month without one).
    const int partner = pwUdzialowiecWRokuN->Id().toInt();
    const QVariantMap yearly{{QStringLiteral("udzialowiec"), partner},
                             {QStringLiteral("od"), QDate(year - 1, 1, 1).toString(Qt::ISODate)},
                             {QStringLiteral("do"), QDate(year, 1, 1).toString(Qt::ISODate)}};
    dormo::db::Recordset row = connection().Query(
        QStringLiteral("select Przychod from KP_D_PRZEGLADARKA where IDWlasciciela = :udzialowiec and Miesiac_Rok >= :od "
                       "and Miesiac_Rok < :do and Wlasciwa = 1 and TYP in (22, 23, 24) order by TYP desc limit 1"),
        yearly);
    if (!row || row->AtEnd()) {
        const QVariantMap december{{QStringLiteral("udzialowiec"), partner},
                                   {QStringLiteral("od"), QDate(year - 1, 12, 1).toString(Qt::ISODate)},
                                   {QStringLiteral("do"), QDate(year, 1, 1).toString(Qt::ISODate)}};
        row = connection().Query(
            QStringLiteral("select Przychod from KP_D_PRZEGLADARKA where IDWlasciciela = :udzialowiec and "
                           "coalesce(DataDo, Miesiac_Rok) >= :od and coalesce(DataDo, Miesiac_Rok) < :do and Wlasciwa = 1 "
                           "and TYP in (1, 9, 505) order by TYP desc limit 1"),
            december);
    }
    if (row && !row->AtEnd() && !row->Value(0).isNull()) {
        edPrzychodyUdzialowcaWPLN->SetValue(row->Value(0).toDouble());
        SprawdzKryteria();
        return;
    }
    // No declaration says what the revenue was: it stays unknown (not 0, which would meet the
    // limit) until the user types it.
    information(QStringLiteral("Brak deklaracji podatkowej za rok ") + yearText(year - 1) +
                QStringLiteral(" oraz deklaracji miesięcznej za ostatni okres roku ") + yearText(year - 1) +
                QStringLiteral(" uniemożliwia określenie przychodu."));
    przychodNieznany();
    SprawdzKryteria();
}

void TFPITKasowyKryteria::BOKClick()
{
    try {
        const QVariant taken = connection().Scalar(
            QStringLiteral("select count(*) from KP_PIT_KASOWY_KRYTERIA where ID_FIRMY = :firma and Rok = :rok and ID <> :id"),
            {{QStringLiteral("firma"), m_companyId},
             {QStringLiteral("rok"), ERok->value()},
             {QStringLiteral("id"), Mode == 2 ? GetObjectID() : -1}});
        if (taken.toInt() > 0)
            throw EQuenta(ERok, nullptr, QStringLiteral("Zapis na wskazany rok już istnieje."));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFPITKasowyKryteria::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    const auto id = [](const TFPoleWskazania* picker) {
        return picker->IsIdChosen() ? QVariant(picker->Id().toInt()) : QVariant();
    };
    parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = m_companyId;
    parameters->ParamByName(QStringLiteral("Rok"))->Value = ERok->value();
    parameters->ParamByName(QStringLiteral("Przychody_Udzialowca_WPoprz_Roku_WPLN"))->Value =
        przychodZnany() ? QVariant(edPrzychodyUdzialowcaWPLN->Value()) : QVariant();
    parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA_W_BR"))->Value = id(pwUdzialowiecWRokuN);
    parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA_W_PoprzRoku"))->Value = id(pwUdzialowiecWRokuN_1);
    parameters->ParamByName(QStringLiteral("Kryterium"))->Value = cbPITKasowySpelnione->isChecked() ? 1 : 0;
}

namespace {
QPointer<TFPITKasowyKryteria> FPITKasowyKryteria;
} // namespace

void RegisterCashBasisCriteria()
{
    RegisterBrowser({TFPITKasowyKryteriaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPITKasowyKryteriaB(owner); });
    RegisterEditorClass<TFPITKasowyKryteria>(QStringLiteral("TFPITKasowyKryteria"), FPITKasowyKryteria);
}

#include "moc_PITKasowyKryteria.cpp"
