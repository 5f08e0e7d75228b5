#include "dormo/payroll/PPKPracownika.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/framework/OptionalDate.h"
#include "dormo/payroll/PPKKwoty.h"
#include "dormo/payroll/VelmoPPK.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace {

// The percents of the act of 4 października 2018 r. o pracowniczych planach kapitałowych
// (Dz. U. z 2018 r. poz. 2215): art. 26 ust. 1 the employer's basic contribution 1,5 %, ust. 3 his
// additional one up to 2,5 %; art. 27 ust. 1 the participant's basic contribution 2 %, ust. 2 a
// reduced one of at least 0,5 % (not above the basic 2 %) while his pay does not exceed 1,2 times
// the minimum pay, ust. 3 his additional one up to 2 %.
constexpr double kPodstawowaPracodawcy = 1.5;
constexpr double kDodatkowaPracodawcyMax = 2.5;
constexpr double kPodstawowaUczestnika = 2.0;
constexpr double kObnizonaUczestnikaMin = 0.5;
constexpr double kDodatkowaUczestnikaMax = 2.0;

const QString kLoadEmployee = QStringLiteral(
    "select DATA_PRZYSTAPIENIA, DATA_REZYGNACJI, podstawowa_pracodawcy, dodatkowa_pracodawcy, podstawowa_uczestnika, "
    "obnizona_uczestnika, dodatkowa_uczestnika from KP_PPK_PRACOWNIK where ID_PRACOWNIKA = :id");
const QString kSaveEmployee = QStringLiteral(
    "insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA, DATA_REZYGNACJI, podstawowa_pracodawcy, "
    "dodatkowa_pracodawcy, podstawowa_uczestnika, obnizona_uczestnika, dodatkowa_uczestnika) values (:id, :od, "
    ":rezygnacja, :pp, :dp, :pu, :ou, :du) on conflict (ID_PRACOWNIKA) do update set DATA_PRZYSTAPIENIA = "
    "excluded.DATA_PRZYSTAPIENIA, DATA_REZYGNACJI = excluded.DATA_REZYGNACJI, podstawowa_pracodawcy = "
    "excluded.podstawowa_pracodawcy, dodatkowa_pracodawcy = excluded.dodatkowa_pracodawcy, podstawowa_uczestnika = "
    "excluded.podstawowa_uczestnika, obnizona_uczestnika = excluded.obnizona_uczestnika, dodatkowa_uczestnika = "
    "excluded.dodatkowa_uczestnika");
const QString kSaveCompany = QStringLiteral(
    "insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) select ID_FIRMY, :od from PRACOWNIK where ID_PRACOWNIKA = :id "
    "on conflict (ID_FIRMY) do update set DATA_OD = excluded.DATA_OD");
const QString kCompanyOf = QStringLiteral(
    "select F.DATA_OD from PRACOWNIK P join KP_PPK_FIRMA F on F.ID_FIRMY = P.ID_FIRMY where P.ID_PRACOWNIKA = :id");

TPBNumEdit* percentEdit(QWidget* parent, const char* name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    edit->SetMaxIntegerDigits(9);
    return edit;
}

bool samePercent(double a, double b)
{
    return TAlgoTools::Round(a, 0.000001) == TAlgoTools::Round(b, 0.000001);
}

} // namespace

TFrPPKPracownika::TFrPPKPracownika(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frPPK"));
    auto* layout = new QVBoxLayout(this);

    auto* company = new QGroupBox(QStringLiteral("Firma"), this);
    auto* companyForm = new QFormLayout(company);
    CFirmaPPK = new QCheckBox(QStringLiteral("od dnia"), company);
    CFirmaPPK->setObjectName(QStringLiteral("CFirmaPPK"));
    EFirmaPPKOd = NewDateEdit(company, "EFirmaPPKOd");
    companyForm->addRow(QStringLiteral("Firma objęta PPK"), OptionalDateRow(company, CFirmaPPK, EFirmaPPKOd));
    layout->addWidget(company);

    auto* employee = new QGroupBox(QStringLiteral("Uczestnik PPK"), this);
    auto* form = new QFormLayout(employee);
    CUczestnikPPK = new QCheckBox(QStringLiteral("od dnia"), employee);
    CUczestnikPPK->setObjectName(QStringLiteral("CUczestnikPPK"));
    EDataPrzystapienia = NewDateEdit(employee, "EDataPrzystapienia");
    CRezygnacja = new QCheckBox(QStringLiteral("od dnia"), employee);
    CRezygnacja->setObjectName(QStringLiteral("CRezygnacja"));
    EDataRezygnacji = NewDateEdit(employee, "EDataRezygnacji");
    EPodstawowaPracodawcy = percentEdit(employee, "EPodstawowaPracodawcy");
    EDodatkowaPracodawcy = percentEdit(employee, "EDodatkowaPracodawcy");
    EPodstawowaUczestnika = percentEdit(employee, "EPodstawowaUczestnika");
    EObnizonaUczestnika = percentEdit(employee, "EObnizonaUczestnika");
    EDodatkowaUczestnika = percentEdit(employee, "EDodatkowaUczestnika");
    EObnizonaUczestnika->setToolTip(QStringLiteral("0 – bez obniżonej wpłaty"));
    form->addRow(QStringLiteral("Przystąpienie do PPK"), OptionalDateRow(employee, CUczestnikPPK, EDataPrzystapienia));
    form->addRow(QStringLiteral("Rezygnacja z wpłat"), OptionalDateRow(employee, CRezygnacja, EDataRezygnacji));
    form->addRow(QStringLiteral("Wpłata podstawowa pracodawcy (%)"), EPodstawowaPracodawcy);
    form->addRow(QStringLiteral("Wpłata dodatkowa pracodawcy (%)"), EDodatkowaPracodawcy);
    form->addRow(QStringLiteral("Wpłata podstawowa uczestnika (%)"), EPodstawowaUczestnika);
    form->addRow(QStringLiteral("Obniżona wpłata podstawowa uczestnika (%)"), EObnizonaUczestnika);
    form->addRow(QStringLiteral("Wpłata dodatkowa uczestnika (%)"), EDodatkowaUczestnika);
    layout->addWidget(employee);

    auto* preview = new QGroupBox(QStringLiteral("Wpłaty od wynagrodzenia"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    auto* inputs = new QHBoxLayout();
    EWynagrodzenie = new TPBNumEdit(preview);
    EWynagrodzenie->setObjectName(QStringLiteral("EWynagrodzenie"));
    EWynagrodzenie->SetDecimals(2);
    EDataWyplaty = NewDateEdit(preview, "EDataWyplaty");
    BPrzelicz = new QPushButton(QStringLiteral("Przelicz"), preview);
    BPrzelicz->setObjectName(QStringLiteral("BPrzelicz"));
    FPPKKwoty = new TFPPKKwoty(preview);
    inputs->addWidget(new QLabel(QStringLiteral("Wynagrodzenie"), preview));
    inputs->addWidget(EWynagrodzenie, 1);
    inputs->addWidget(new QLabel(QStringLiteral("wypłacone"), preview));
    inputs->addWidget(EDataWyplaty);
    inputs->addWidget(BPrzelicz);
    previewLayout->addLayout(inputs);
    previewLayout->addWidget(FPPKKwoty);
    layout->addWidget(preview);
    layout->addStretch();

    connect(BPrzelicz, &QPushButton::clicked, this, &TFrPPKPracownika::Przelicz);
}

void TFrPPKPracownika::Load(TADOConnection& connection, int idPracownika)
{
    ShowOptionalDate(CFirmaPPK, EFirmaPPKOd,
             connection.Scalar(kCompanyOf, {{QStringLiteral("id"), idPracownika}}));
    const dormo::db::Recordset row = connection.Query(kLoadEmployee, {{QStringLiteral("id"), idPracownika}});
    const bool saved = row && !row->AtEnd();
    ShowOptionalDate(CUczestnikPPK, EDataPrzystapienia, saved ? row->Value(0) : QVariant());
    ShowOptionalDate(CRezygnacja, EDataRezygnacji, saved ? row->Value(1) : QVariant());
    EPodstawowaPracodawcy->SetValue(saved ? row->Value(2).toDouble() : kPodstawowaPracodawcy);
    EDodatkowaPracodawcy->SetValue(saved ? row->Value(3).toDouble() : 0.0);
    EPodstawowaUczestnika->SetValue(saved ? row->Value(4).toDouble() : kPodstawowaUczestnika);
    EObnizonaUczestnika->SetValue(saved ? row->Value(5).toDouble() : 0.0);
    EDodatkowaUczestnika->SetValue(saved ? row->Value(6).toDouble() : 0.0);
    EWynagrodzenie->SetValue(0.0);
    FPPKKwoty->SetData(TDanePPK());
}

void TFrPPKPracownika::Validate()
{
    TPBNumEdit::CheckValues(this);
    const auto refuse = [this](QWidget* control, const QString& text) { throw EQuenta(control, this, text); };
    if (!samePercent(EPodstawowaPracodawcy->Value(), kPodstawowaPracodawcy))
        refuse(EPodstawowaPracodawcy, QStringLiteral("Wpłata podstawowa pracodawcy wynosi 1,5% wynagrodzenia "
                                                     "(art. 26 ust. 1 ustawy o pracowniczych planach kapitałowych)."));
    if (EDodatkowaPracodawcy->Value() < 0.0 || EDodatkowaPracodawcy->Value() > kDodatkowaPracodawcyMax)
        refuse(EDodatkowaPracodawcy, QStringLiteral("Wpłata dodatkowa pracodawcy może wynosić od 0 do 2,5% "
                                                    "wynagrodzenia (art. 26 ust. 3 ustawy o pracowniczych planach "
                                                    "kapitałowych)."));
    if (!samePercent(EPodstawowaUczestnika->Value(), kPodstawowaUczestnika))
        refuse(EPodstawowaUczestnika, QStringLiteral("Wpłata podstawowa uczestnika wynosi 2% wynagrodzenia "
                                                     "(art. 27 ust. 1 ustawy o pracowniczych planach kapitałowych)."));
    const double reduced = EObnizonaUczestnika->Value();
    if (reduced != 0.0 && (reduced < kObnizonaUczestnikaMin || reduced > kPodstawowaUczestnika))
        refuse(EObnizonaUczestnika, QStringLiteral("Obniżona wpłata podstawowa uczestnika może wynosić od 0,5 do 2% "
                                                   "wynagrodzenia (art. 27 ust. 2 ustawy o pracowniczych planach "
                                                   "kapitałowych); 0 oznacza brak obniżenia."));
    if (EDodatkowaUczestnika->Value() < 0.0 || EDodatkowaUczestnika->Value() > kDodatkowaUczestnikaMax)
        refuse(EDodatkowaUczestnika, QStringLiteral("Wpłata dodatkowa uczestnika może wynosić od 0 do 2% "
                                                    "wynagrodzenia (art. 27 ust. 3 ustawy o pracowniczych planach "
                                                    "kapitałowych)."));
    if (CUczestnikPPK->isChecked() && CRezygnacja->isChecked() &&
        EDataRezygnacji->date() < EDataPrzystapienia->date())
        refuse(EDataRezygnacji, QStringLiteral("Data rezygnacji z wpłat nie może być wcześniejsza od daty "
                                               "przystąpienia do PPK."));
}

void TFrPPKPracownika::Save(TADOConnection& connection, int idPracownika)
{
    const QVariantMap id{{QStringLiteral("id"), idPracownika}};
    if (CFirmaPPK->isChecked())
        connection.Exec(kSaveCompany, {{QStringLiteral("id"), idPracownika},
                                       {QStringLiteral("od"), OptionalDateValue(CFirmaPPK, EFirmaPPKOd)}});
    else
        connection.Exec(QStringLiteral("delete from KP_PPK_FIRMA where ID_FIRMY = (select ID_FIRMY from PRACOWNIK "
                                       "where ID_PRACOWNIKA = :id)"),
                        id);
    if (!CUczestnikPPK->isChecked()) {
        connection.Exec(QStringLiteral("delete from KP_PPK_PRACOWNIK where ID_PRACOWNIKA = :id"), id);
        return;
    }
    connection.Exec(kSaveEmployee, {{QStringLiteral("id"), idPracownika},
                                    {QStringLiteral("od"), OptionalDateValue(CUczestnikPPK, EDataPrzystapienia)},
                                    {QStringLiteral("rezygnacja"), OptionalDateValue(CRezygnacja, EDataRezygnacji)},
                                    {QStringLiteral("pp"), EPodstawowaPracodawcy->Value()},
                                    {QStringLiteral("dp"), EDodatkowaPracodawcy->Value()},
                                    {QStringLiteral("pu"), EPodstawowaUczestnika->Value()},
                                    {QStringLiteral("ou"), EObnizonaUczestnika->Value()},
                                    {QStringLiteral("du"), EDodatkowaUczestnika->Value()}});
}

void TFrPPKPracownika::Przelicz()
{
    // The rules as the calculation applies them, on the values of the tab before they are saved.
    const QDate paid = EDataWyplaty->date();
    TDanePPK dane;
    const bool companyIn = CFirmaPPK->isChecked() && EFirmaPPKOd->date() <= paid;
    const bool participant = CUczestnikPPK->isChecked() && EDataPrzystapienia->date() <= paid &&
                             !(CRezygnacja->isChecked() && EDataRezygnacji->date() <= paid);
    if (companyIn && participant) {
        dane.PodstawowaPracodawcy.Procent = EPodstawowaPracodawcy->Value();
        dane.DodatkowaPracodawcy.Procent = EDodatkowaPracodawcy->Value();
        dane.PodstawowaUczestnika.Procent = EPodstawowaUczestnika->Value();
        dane.ObnizonaUczestnika.Procent = EObnizonaUczestnika->Value();
        dane.DodatkowaUczestnika.Procent = EDodatkowaUczestnika->Value();
        ObliczKwotySkladekPPK(dane, EWynagrodzenie->Value(), TDateTime(paid));
    }
    FPPKKwoty->SetData(dane);
}

#include "moc_PPKPracownika.cpp"
