#include "dormo/assets/WykreslenieST.h"

#include <cmath>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "database/procedures/DepreciationPlan.h"
#include "database/procedures/FixedAssets.h"
#include "dormo/assets/AmortyzacjaST.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormDateEdit.h"
#include "dormo/periods/Numeracja.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

namespace {

constexpr int InternalDocumentKind = 23;
// From 2019 the remaining value is the initial value less what was charged to costs.
const QDate kNewRuleFrom(2019, 1, 1);
// The part of a passenger car's value that counts at its sale.
constexpr double kCarValueCap = 150000.0;

struct Reason
{
    const char* text;
    const char* letter;
};
constexpr Reason kReasons[] = {
    {"sprzedaż", "S"}, {"sprzedaż samochodu osobowego", "S"}, {"darowizna", "D"}, {"likwidacja", "I"}, {"przekształcenie", "I"},
};

QDate MonthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

} // namespace

namespace PrzyczynyWykreslenia {

QString Tekst(int index)
{
    return index >= 0 && index < int(std::size(kReasons)) ? QString::fromUtf8(kReasons[index].text) : QString();
}

QString Litera(int index)
{
    return index >= 0 && index < int(std::size(kReasons)) ? QString::fromLatin1(kReasons[index].letter) : QString();
}

int Pozycja(const QString& letter, const QString& liquidationReason)
{
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("S")) return Sprzedaz;
    if (l == QLatin1String("D")) return Darowizna;
    if (l == QLatin1String("I")) return liquidationReason.trimmed().isEmpty() ? Przeksztalcenie : Likwidacja;
    return -1;
}

} // namespace PrzyczynyWykreslenia

double PozostalaWartoscST(const QDate& strikeOff, bool carSale, double initialValue, double chargedToCosts,
                          double subsidies, double plannedRemainder)
{
    double remaining = 0.0;
    if (strikeOff >= kNewRuleFrom) {
        const double base = carSale && initialValue > kCarValueCap ? kCarValueCap : initialValue;
        remaining = base - chargedToCosts - subsidies;
    } else {
        remaining = std::abs(plannedRemainder);
    }
    return remaining < 0 ? 0.0 : TAlgoTools::Round(remaining, 0.01);
}

TFWykreslenieST::TFWykreslenieST(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWykreslenieST"));
    setWindowTitle(QStringLiteral("Wykreślenie środka trwałego"));
    LabelName->setText(QStringLiteral("Wykreślenie środka trwałego"));
    auto* form = new QFormLayout(Client);
    EData_Zbycia = FormDateEdit(Client, "EData_Zbycia");
    form->addRow(QStringLiteral("Data wykreślenia"), EData_Zbycia);
    ENrDowoduZbycia = new QLineEdit(Client);
    ENrDowoduZbycia->setObjectName(QStringLiteral("ENrDowoduZbycia"));
    ENrDowoduZbycia->setMaxLength(40);
    form->addRow(QStringLiteral("Numer dowodu"), ENrDowoduZbycia);
    EPrzyczynaWykreslenia = new QComboBox(Client);
    EPrzyczynaWykreslenia->setObjectName(QStringLiteral("EPrzyczynaWykreslenia"));
    for (int i = 0; i < int(std::size(kReasons)); ++i)
        EPrzyczynaWykreslenia->addItem(PrzyczynyWykreslenia::Tekst(i));
    EPrzyczynaWykreslenia->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Przyczyna wykreślenia"), EPrzyczynaWykreslenia);
    cbZaliczWKoszty = new QCheckBox(QStringLiteral("Zalicz pozostałe odpisy amortyzacyjne w koszty"), Client);
    cbZaliczWKoszty->setObjectName(QStringLiteral("cbZaliczWKoszty"));
    cbZaliczWKoszty->setChecked(true);
    form->addRow(cbZaliczWKoszty);
    LPrzyczynaLikwidacji = new QLabel(QStringLiteral("Przyczyna likwidacji"), Client);
    LPrzyczynaLikwidacji->setObjectName(QStringLiteral("LPrzyczynaLikwidacji"));
    EPrzyczynaLikwidacji = new QLineEdit(Client);
    EPrzyczynaLikwidacji->setObjectName(QStringLiteral("EPrzyczynaLikwidacji"));
    EPrzyczynaLikwidacji->setMaxLength(250);
    EPrzyczynaLikwidacji->setMinimumWidth(320);
    form->addRow(LPrzyczynaLikwidacji, EPrzyczynaLikwidacji);
    connect(EPrzyczynaWykreslenia, &QComboBox::currentIndexChanged, this, &TFWykreslenieST::EPrzyczynaWykresleniaChange);
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    EPrzyczynaWykresleniaChange();
}

void TFWykreslenieST::EPrzyczynaWykresleniaChange()
{
    const bool liquidation = EPrzyczynaWykreslenia->currentIndex() == PrzyczynyWykreslenia::Likwidacja;
    LPrzyczynaLikwidacji->setVisible(liquidation);
    EPrzyczynaLikwidacji->setVisible(liquidation);
}

void TFWykreslenieST::PrepareForm(bool /*prepare*/)
{
    SetObjectID(GetParameter(QStringLiteral("ID_ST")).toInt());
    m_kind = GetParameter(QStringLiteral("Rodzaj")).toInt();
    LName->setText(GetParameter(QStringLiteral("Nazwa")).toString());
    if (RowData && RowData->Active() && !RowData->IsEmpty()) {
        ENrDowoduZbycia->setText(RowData->FieldByName(QStringLiteral("NR_DOKUMENTU_WYKRESLENIA"))->AsString().trimmed());
        const QString liquidation = RowData->FieldByName(QStringLiteral("PRZYCZ_LIKWID"))->AsString();
        EPrzyczynaWykreslenia->setCurrentIndex(PrzyczynyWykreslenia::Pozycja(
            RowData->FieldByName(QStringLiteral("PRZYCZYNA_WYKRESLENIA"))->AsString(), liquidation));
        EPrzyczynaLikwidacji->setText(liquidation.trimmed());
    }
    // The strike-off is dated in the current accounting month whatever was stored before.
    EData_Zbycia->setDate(DataMiesiacaAktualnego.Date());
    EPrzyczynaWykresleniaChange();
}

void TFWykreslenieST::BOKClick()
{
    const int reason = EPrzyczynaWykreslenia->currentIndex();
    if (reason < 0)
        throw EQuenta(EPrzyczynaWykreslenia, nullptr, QStringLiteral("Wybierz przyczynę wykreślenia"));
    if (reason == PrzyczynyWykreslenia::Likwidacja && EPrzyczynaLikwidacji->text().trimmed().isEmpty())
        throw EQuenta(EPrzyczynaLikwidacji, nullptr, QStringLiteral("Podaj przyczynę likwidacji"));
    TADOConnection* db = Connection();
    if (!db)
        throw Exception(QStringLiteral("Wykreślenie środka trwałego: brak połączenia z bazą danych"));
    const QDate date = EData_Zbycia->date();
    if (CzyOperacjaPoDacieST(*db, GetObjectID(), MonthEnd(date))) {
        const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
        throw EQuenta(EData_Zbycia, nullptr,
                      QStringLiteral("W planie amortyzacyjnym po dniu ") + day +
                          QStringLiteral(" znaleziono operacje nie będące planowanymi\nratami amortyzacji, co "
                                         "uniemożliwia przeprowadzenie likwidacji środka trwałego z dniem ") +
                          day);
    }
    // The document, the procedures and the row's update are one unit inside the edit's
    // transaction: a refusal or failure here takes back what this OK wrote, and the form stays open.
    db->RunInTransaction([this](TADOConnection& c) {
        strikeOff(c);
        return true;
    });
}

void TFWykreslenieST::strikeOff(TADOConnection& db)
{
    const int asset = GetObjectID();
    const QDate date = EData_Zbycia->date();
    const bool charge = cbZaliczWKoszty->isChecked();
    m_plannedRemainder = 0.0;
    m_remaining = 0.0;
    QString number;
    QString ksef;
    if (TAktualnaFirma::IdRodzaju != 3 && charge) {
        const double initial = WartoscPoczatkowaST(db, asset);
        m_plannedRemainder = SumaOperacjiST(db, asset, QDate(date.year(), date.month(), 1));
        m_remaining = PozostalaWartoscST(date, EPrzyczynaWykreslenia->currentIndex() == PrzyczynyWykreslenia::SprzedazSamochodu,
                                         initial, SumaKwotDWST(db, asset, MonthEnd(date)),
                                         SumaDotacjiDoDaty(db, asset, MonthEnd(date)), m_plannedRemainder);
        if (m_remaining != 0.0) {
            const int document = issueInternalDocument(db, m_remaining);
            number = db.Scalar(QStringLiteral("select Numer from KP_DOWOD_WEWNETRZNY where ID = :id"),
                               {{QStringLiteral("id"), document}})
                         .toString()
                         .trimmed();
            ksef = db.Scalar(QStringLiteral("select KSEF_ID from KP_ZAPIS where Typ_Obiektu_Powiazanego = :TypObiektu "
                                            "and ID_Obiektu_Powiazanego = :IDObiektu limit 1"),
                             {{QStringLiteral("TypObiektu"), InternalDocumentKind}, {QStringLiteral("IDObiektu"), document}})
                       .toString();
        }
    }
    // A company without the costs charged here still strikes the asset off: with nothing to charge.
    const bool charged = m_remaining != 0.0;
    dormo::database::KP_STLikwidacja(db, asset, date, charged ? m_plannedRemainder : 0.0, charged ? m_remaining : 0.0,
                                     number, charge, ksef);
    dormo::database::KP_STObliczWartosci(db, asset);
}

int TFWykreslenieST::issueInternalDocument(TADOConnection& db, double amount)
{
    const QString name = NazwaST(db, GetObjectID());
    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    items.append(new TPozycjeOpis{name, amount, 0, 0, 0, 0});
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    state = {};
    state.DWIdZrodla = Dormos::PobierzIdZrodlaDW(6);
    state.DWIdZdarzenia = IdZdarzeniaAmortyzacji(db);
    state.DWOpis1 = (m_kind == 2 ? QStringLiteral("Likwidacja wartości niematerialnej lub prawnej: ")
                                 : QStringLiteral("Likwidacja środka trwałego: ")) +
                    name;
    state.DWOpisPozycji = true;
    state.DWZaksieguj = true;
    state.DWData = EData_Zbycia->date();
    ListaParametrow.AddParametr(QStringLiteral("NumerDW"), ENrDowoduZbycia->text());
    ListaParametrow.AddParametr(QStringLiteral("PrzyczynaLikwidacji"), EPrzyczynaWykreslenia->currentText());
    const QString id = DataM->InsertRecordInTransaction(InternalDocumentKind, nullptr, TargetCommand, true, 0, true);
    // The items belong to this call: none is left for a document opened later.
    qDeleteAll(items);
    items.clear();
    // A cancelled document stops the strike-off without a word; the form stays open.
    if (id.toInt() <= 0)
        throw EQuenta();
    return id.toInt();
}

void TFWykreslenieST::ApplyChanges(TParameters* parameters)
{
    const int reason = EPrzyczynaWykreslenia->currentIndex();
    parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("DATA_WYKRESLENIA"))->Value = EData_Zbycia->date().toString(Qt::ISODate);
    parameters->ParamByName(QStringLiteral("NR_DOKUMENTU_WYKRESLENIA"))->Value = ENrDowoduZbycia->text();
    parameters->ParamByName(QStringLiteral("PRZYCZYNA_WYKRESLENIA"))->Value = PrzyczynyWykreslenia::Litera(reason);
    parameters->ParamByName(QStringLiteral("PRZYCZ_LIKWID"))->Value =
        reason == PrzyczynyWykreslenia::Likwidacja ? EPrzyczynaLikwidacji->text() : QString();
}

#include "moc_WykreslenieST.cpp"
