#include "dormo/vatperiod/Detal.h"

#include <cmath>

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Choose.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

// Products of an amount in grosze and a purchase sum exceed 64 bits.
__extension__ typedef __int128 Int128;

// The factor of a group times 100, from 2011 and before.
constexpr std::array<int, kGrupyDetalu> kCzynnikOd2011 = {123, 112, 108, 105, 100, 100, 100};
constexpr std::array<int, kGrupyDetalu> kCzynnikDo2010 = {122, 112, 107, 103, 100, 100, 100};

bool przed2011(int rok)
{
    return rok <= 2010;
}

// Rounded toward minus infinity, for a positive divisor.
Int128 floorDiv(Int128 a, Int128 b)
{
    Int128 q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

double zl(qint64 grosze)
{
    return double(grosze) / 100.0;
}

qint64 grosze(double value)
{
    return qint64(std::llround(value * 100.0));
}

// The report's number columns: twelve wide, thousands separated, the program's separators.
QString kolumna(double value, int decimals = 2)
{
    return FormatFloat(QStringLiteral("#,##0.") + QString(decimals, u'0'), value).rightJustified(12);
}

QDate dzienAktualny()
{
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

} // namespace

TPodzialDetalu PodzielSprzedazDetaliczna(qint64 kwota, const std::array<qint64, kGrupyDetalu>& zakupyNetto,
                                         const std::array<qint64, kGrupyDetalu>& zakupyVAT, int rok)
{
    TPodzialDetalu podzial;
    qint64 p = 0;
    qint64 q = 0;
    for (int i = 0; i < kGrupyDetalu; ++i) {
        p += zakupyNetto[size_t(i)];
        q += zakupyVAT[size_t(i)];
    }
    // Without purchases one złoty stands in for the divisor, so nothing is distributed.
    Int128 divisor = Int128(p) + q + (p == 0 ? 100 : 0);
    int sign = 1;
    if (divisor < 0) {
        divisor = -divisor;
        sign = -1;
    }
    qint64 suma = 0;
    for (int i = 0; i < kGrupyDetalu; ++i) {
        const Int128 udzial = Int128(sign) * (zakupyNetto[size_t(i)] + zakupyVAT[size_t(i)]);
        // Corrections that cancel the purchases out leave no shares rather than a division by zero.
        const qint64 brutto =
            divisor == 0 ? 0 : qint64(floorDiv(Int128(100) * kwota * udzial + 49 * divisor, 100 * divisor));
        podzial.Brutto[size_t(i)] = brutto;
        suma += brutto;
    }
    if (suma != kwota) {
        for (qint64& brutto : podzial.Brutto)
            if (brutto > 0) {
                brutto += kwota - suma;
                break;
            }
    }
    const auto& czynniki = przed2011(rok) ? kCzynnikDo2010 : kCzynnikOd2011;
    for (int i = 0; i < kGrupyDetalu; ++i) {
        const Int128 f = czynniki[size_t(i)];
        podzial.Netto[size_t(i)] = qint64(floorDiv(Int128(10000) * podzial.Brutto[size_t(i)] + 49 * f, 100 * f));
    }
    return podzial;
}

QString TFDetal::EtykietaGrupy(int grupa, int rok)
{
    static const QStringList od2011 = {QStringLiteral("23 %"), QStringLiteral("12 %"), QStringLiteral(" 8 %"),
                                       QStringLiteral(" 5 %"), QStringLiteral(" 0 %"), QStringLiteral("ZW  "),
                                       QStringLiteral("NP  ")};
    static const QStringList do2010 = {QStringLiteral("22 %"), QStringLiteral("12 %"), QStringLiteral(" 7 %"),
                                       QStringLiteral(" 3 %"), QStringLiteral(" 0 %"), QStringLiteral("ZW  "),
                                       QStringLiteral("NP  ")};
    return (przed2011(rok) ? do2010 : od2011).value(grupa);
}

TFDetal::TFDetal(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FDetal"));
    setWindowTitle(QStringLiteral("Księgowanie detalu"));
    LName->setText(QStringLiteral("Księgowanie detalu"));
    auto* layout = new QVBoxLayout(Client);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Kwota brutto"), Client));
    EKwota = new TPBNumEdit(Client);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    row->addWidget(EKwota);
    BWyniki = new QPushButton(QStringLiteral("Oblicz"), Client);
    BWyniki->setObjectName(QStringLiteral("BWyniki"));
    row->addWidget(BWyniki);
    auto* key = new QLabel(QStringLiteral("Ctrl+O"), Client);
    key->setObjectName(QStringLiteral("WFLOblicz"));
    row->addWidget(key);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    BOK->setText(QStringLiteral("Zaksięguj"));
    BOK->setEnabled(false);
    connect(BWyniki, &QPushButton::clicked, this, [this] { RunHandler([this] { BWynikiClick(); }); });
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this);
    connect(shortcut, &QShortcut::activated, BWyniki, &QPushButton::click);
}

bool TFDetal::Przygotuj()
{
    if (Aktywowano) return true;
    Aktywowano = true;
    bool zRejestrow = TAktualnaFirma::IdRodzaju == 3;
    if (!zRejestrow) {
        TFChoose choose(this);
        choose.setWindowTitle(QString());
        choose.Label1->setText(QStringLiteral("Wybierz źródło danych do obliczania procentowego udziału stawek VAT"));
        choose.Label2->clear();
        choose.Label3->clear();
        choose.Button1->setText(QStringLiteral("Księga"));
        choose.Button2->setText(QStringLiteral("Rejestry zakupu towarów"));
        choose.Button1->setFixedWidth(130);
        choose.Button2->setFixedWidth(130);
        const int result = choose.ShowModal();
        if (result == mrCancel) return false;
        zRejestrow = result == mrNo;
    }
    if (zRejestrow) {
        const QVariant any = DataM->EditConnection->Scalar(
            QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :firma and (PRZENIESIENIE_ZAPISU = 2 or "
                           "STRUKTURA = 1) limit 1"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        if (any.isNull()) {
            MsgBoxAlert(TAktualnaFirma::IdRodzaju == 3
                            ? QStringLiteral("Firma musi mieć zdefiniowany rejestr VAT do obliczania struktury zakupów!")
                            : QStringLiteral("Firma musi mieć zdefiniowany rejestr VAT przenoszący tylko towary!"));
            return false;
        }
    }
    const QDate dzien = dzienAktualny();
    if (TAktualnaFirma::KwartalnyVAT != 0) {
        Od = QDate(dzien.year(), (dzien.month() - 1) / 3 * 3 + 1, 1);
        Do = Od.addMonths(3).addDays(-1);
    } else {
        Od = dzien;
        Do = dzien.addMonths(1).addDays(-1);
    }
    czytajZakupy(zRejestrow);
    return true;
}

void TFDetal::czytajZakupy(bool zRejestrow)
{
    TProgressWindow progress(true, QStringLiteral("Proszę czekać..."), 1);
    progress.SetLines(QString(), QStringLiteral("Trwa obliczanie procentowego udziału stawek"));
    ZakupyNetto.fill(0.0);
    ZakupyVAT.fill(0.0);
    m_netto.fill(0);
    m_vat.fill(0);
    QString sql = QStringLiteral(
        "select coalesce(sum(n22), 0) + coalesce(sum(n23), 0), coalesce(sum(v22), 0) + coalesce(sum(v23), 0), "
        "coalesce(sum(n12), 0), coalesce(sum(v12), 0), coalesce(sum(n7), 0) + coalesce(sum(n8), 0), "
        "coalesce(sum(v7), 0) + coalesce(sum(v8), 0), coalesce(sum(n3), 0) + coalesce(sum(n5), 0) + "
        "coalesce(sum(n5n), 0) + coalesce(sum(n65), 0), coalesce(sum(v3), 0) + coalesce(sum(v5), 0) + "
        "coalesce(sum(v5n), 0) + coalesce(sum(v65), 0), coalesce(sum(n0), 0), coalesce(sum(nzw), 0), "
        "coalesce(sum(nnp), 0) from KP_ZAPIS where ID_FIRMY = :firma and coalesce(BEZ_VAT, 0) = 0 and ");
    QVariantMap params{{QStringLiteral("firma"), TAktualnaFirma::ID},
                       {QStringLiteral("od"), Od.toString(Qt::ISODate)},
                       {QStringLiteral("do"), Do.toString(Qt::ISODate)}};
    if (zRejestrow) {
        // Goods-only registers and those marked for the purchase structure, by the date the
        // invoice came in.
        sql += QStringLiteral("DATA_ODBIORU_FAKTURY between :od and :do and ID_REJESTRU_VAT in (select ID from "
                              "KP_REJESTR_VAT where ID_FIRMY = :firmaRejestru and (PRZENIESIENIE_ZAPISU = 2 or "
                              "STRUKTURA = 1))");
        params.insert(QStringLiteral("firmaRejestru"), TAktualnaFirma::ID);
    } else {
        // Purchases of goods (ledger column 10) by booking date.
        sql += QStringLiteral("DATA_ZAPISU between :od and :do and KOLUMNA = 10");
    }
    const auto rows = DataM->EditConnection->Query(sql, params);
    progress.Step();
    if (!rows || rows->AtEnd()) return;
    // Net and VAT of groups 0-3, then the net of 0 %, exempt and not taxable.
    for (int i = 0; i < 4; ++i) {
        m_netto[size_t(i)] = grosze(rows->Value(2 * i).toDouble());
        m_vat[size_t(i)] = grosze(rows->Value(2 * i + 1).toDouble());
    }
    for (int i = 4; i < kGrupyDetalu; ++i)
        m_netto[size_t(i)] = grosze(rows->Value(i + 4).toDouble());
    for (int i = 0; i < kGrupyDetalu; ++i) {
        ZakupyNetto[size_t(i)] = zl(m_netto[size_t(i)]);
        ZakupyVAT[size_t(i)] = zl(m_vat[size_t(i)]);
    }
}

void TFDetal::BWynikiClick()
{
    // Ctrl+O leaves the focus in the amount: what was typed there counts as if it were left.
    Q_EMIT EKwota->editingFinished();
    const qint64 kwota = grosze(EKwota->Value());
    if (kwota == 0) {
        MsgBox(QStringLiteral("Proszę wpisać kwotę brutto sprzedaży nieudokumentowanej."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        EKwota->setFocus();
        return;
    }
    const TPodzialDetalu podzial = PodzielSprzedazDetaliczna(kwota, m_netto, m_vat, MiesiacAktualny.Rok);
    SprzedazBrutto.fill(0.0);
    SprzedazNetto.fill(0.0);
    for (int i = 0; i < kGrupyDetalu; ++i) {
        SprzedazBrutto[size_t(i)] = zl(podzial.Brutto[size_t(i)]);
        SprzedazNetto[size_t(i)] = zl(podzial.Netto[size_t(i)]);
    }
    pokazRaport(podzial);
    BOK->setEnabled(true);
}

void TFDetal::pokazRaport(const TPodzialDetalu& podzial)
{
    const int rok = MiesiacAktualny.Rok;
    const QDate dzien = dzienAktualny();
    qint64 p = 0;
    qint64 q = 0;
    for (int i = 0; i < kGrupyDetalu; ++i) {
        p += m_netto[size_t(i)];
        q += m_vat[size_t(i)];
    }
    const double divisor = zl(p + q + (p == 0 ? 100 : 0));
    const auto udzial = [&](int i) {
        return divisor == 0.0 ? 0.0 : zl(m_netto[size_t(i)] + m_vat[size_t(i)]) / divisor * 100.0;
    };
    const QString separator = QStringLiteral(" ") + QString(56, u'=');

    TTextStatement raport(ResultsWindow(), QStringLiteral("Sprzedaż detaliczna"));
    const auto bold = [&](const QString& text) {
        raport.SetBold(true);
        raport.Line(text);
        raport.SetBold(false);
    };
    bold(QStringLiteral(" ") + TAktualnaFirma::NazwaPelna);
    bold(TAktualnaFirma::KwartalnyVAT != 0
             ? QStringLiteral(" %1 kw.").arg((dzien.month() - 1) / 3 + 1) +
                   FormatDateTime(QStringLiteral(" yyyy"), QDateTime(dzien, QTime()))
             : QStringLiteral(" ") + FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(dzien, QTime())));
    raport.Line();
    raport.Line(QStringLiteral(" KSIĘGOWANIE SPRZEDAŻY DETALICZNEJ VAT"));
    raport.Line(QStringLiteral(" NA PODSTAWIE ZAKUPÓW"));
    raport.Line();
    bold(QStringLiteral(" ZAKUPY"));
    raport.Line(QStringLiteral(" stawka    udział %    brutto       netto    VAT naliczony"));
    bold(separator);
    for (int i = 0; i < kGrupyDetalu; ++i)
        raport.Line(QStringLiteral("  ") + EtykietaGrupy(i, rok) + QStringLiteral("  ") + kolumna(udzial(i), 6) +
                    kolumna(zl(m_netto[size_t(i)] + m_vat[size_t(i)])) + kolumna(zl(m_netto[size_t(i)])) +
                    kolumna(zl(m_vat[size_t(i)])));
    bold(separator);
    raport.Line(QStringLiteral("             RAZEM :") + kolumna(zl(p + q)) + kolumna(zl(p)) + kolumna(zl(q)));
    bold(separator);
    raport.Line();
    bold(QStringLiteral(" SPRZEDAŻ"));
    raport.Line(QStringLiteral(" stawka    udział %    brutto       netto    VAT należny"));
    bold(separator);
    qint64 brutto = 0;
    qint64 netto = 0;
    for (int i = 0; i < kGrupyDetalu; ++i) {
        const qint64 g = podzial.Brutto[size_t(i)];
        const qint64 n = podzial.Netto[size_t(i)];
        brutto += g;
        netto += n;
        raport.Line(QStringLiteral("  ") + EtykietaGrupy(i, rok) + QStringLiteral("  ") + kolumna(udzial(i), 6) +
                    kolumna(zl(g)) + kolumna(zl(n)) + kolumna(zl(g - n)));
    }
    bold(separator);
    raport.Line(QStringLiteral("             RAZEM :") + kolumna(zl(brutto)) + kolumna(zl(netto)) +
                kolumna(zl(brutto - netto)));
    raport.SetBold(true);
    raport.Line(separator);
    if (dzien >= QDate(2011, 1, 1)) {
        for (const QString& line :
             {QString(), QStringLiteral("Uwagi:"), QStringLiteral("1. Stawki 3% i 6% uwzględniono łącznie"),
              QStringLiteral("2. W przypadku korekt w stawkach sprzed 1 stycznia 2011 "),
              QStringLiteral("   dokonano następującego pogrupowania stawek:"),
              QStringLiteral("   - 22% .... ujęto w stawce 23%"), QStringLiteral("   -  7% .... ujęto w stawce  8%"),
              QStringLiteral("   -  3% .... ujęto w stawce  5%")})
            raport.Line(line);
    } else if (dzien >= QDate(2008, 5, 1)) {
        raport.Line(QStringLiteral(" Uwaga: stawki 3% i 6% uwzględniono łącznie"));
    } else {
        raport.Line(QStringLiteral(" Uwaga: stawki 3% i 5% uwzględniono łącznie"));
    }
    raport.SetBold(false);
    raport.Window().Panel1->setVisible(true);
    raport.Show();
}

namespace {

// Fills the shared entry form with the split and runs the add of an entry on it.
void zaksieguj(QWidget* owner, const TFDetal& detal)
{
    TFZapisKPVat* form = CreatedEntryForm(owner);
    form->PrepareNew();
    form->TypVAT->SetVatType(TAktualnaFirma::PlatnikVAT ? 1 : 0);
    form->TypVAT->SetVatTypeEnabled(TAktualnaFirma::PlatnikVAT);
    form->SetupForRecordsKind();
    if (form->CKolumna->count() > 0) form->CKolumna->setCurrentIndex(0);
    form->State.Status |= 1 << 13;
    const QDate first = dzienAktualny();
    form->SetBookingDate(first.addMonths(1).addDays(-1));
    form->EOpis->setText(QStringLiteral("Sprzedaż nieudokumentowana za ") +
                         FormatDateTime(QStringLiteral("mmmmm yyyy"), QDateTime(first, QTime())));
    form->FrKontrahent->SetParty(0, 'K', QStringLiteral("brak"), QStringLiteral("nie dotyczy"),
                                 QStringLiteral("nie dotyczy"), QString());
    form->ENumerDowodu->clear();
    // The date's change handling sets up the rate lines of the day, so the amounts come after it.
    TLinieVAT& lines = *form->LinieVAT;
    const bool old = MiesiacAktualny.Rok <= 2010;
    const std::array<TLiniaVATPelna*, 4> full = {old ? lines.Stawka22 : lines.Stawka23, lines.Stawka12,
                                                 old ? lines.Stawka7 : lines.Stawka8, old ? lines.Stawka3 : lines.Stawka5};
    for (size_t i = 0; i < full.size(); ++i) {
        const double gross = detal.SprzedazBrutto[i];
        const double net = detal.SprzedazNetto[i];
        full[i]->SetAllAmounts(net, gross - net, gross, 0.0, 0.0, 0.0);
    }
    lines.Stawka0->SetAmounts(detal.SprzedazBrutto[4], 0.0);
    lines.StawkaZW->SetAmounts(detal.SprzedazBrutto[5], 0.0);
    lines.StawkaNP->SetAmounts(detal.SprzedazBrutto[6], 0.0);
    DataM->InsertRecord(TFZapisKPVat::Kind, nullptr, DataM->EditCommand, true, true);
}

} // namespace

void RegisterRetailSales()
{
    // The main window checked "KP.Fm.Op.KsDet" before it comes here.
    RegisterWindow(QStringLiteral("mKsiegowanieDetalu"), [](QWidget* owner) {
        TFDetal detal(owner);
        if (!detal.Przygotuj()) return int(mrCancel);
        const int result = detal.ShowModal();
        if (result != mrOk) return result;
        zaksieguj(owner, detal);
        return result;
    });
}

#include "moc_Detal.cpp"
